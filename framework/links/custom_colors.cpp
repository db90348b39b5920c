/*
 * Holds a node's own colours and styles as four aspects and converts them to and from one line of
 * text. Writing collects the aspects' values in a fixed order and has them formatted together.
 * Reading parses every field into plain structs before the setters store anything, and those
 * setters record each change with the link.
 */
#include "framework/links/custom_colors.h"

#include "framework/links/view_state.h"
#include "framework/objects/text_forms.h"

#include <array>
#include <optional>

namespace quill {

int TColorsStylesBase::mFlags() const {
    return (FpUseCustomNode ? kUseCustomNode : 0) | (FpUseCustomDesc ? kUseCustomDesc : 0) |
           (FpUseNodeForDesc ? kUseNodeForDesc : 0);
}

// Bits outside the three flags are ignored. For example, 5 is 1 + 4: the custom node and
// node-for-description flags go on, the custom description flag goes off.
void TColorsStylesBase::mSetFlags(int yFlags) {
    set_pUseCustomNode(yFlags & kUseCustomNode);
    set_pUseCustomDesc(yFlags & kUseCustomDesc);
    set_pUseNodeForDesc(yFlags & kUseNodeForDesc);
}

TNodeCustomValue TColorsStylesBase::mCustomValue() const {
    return {FpUseCustomNode, FpUseNodeForDesc, FpUseCustomDesc, mNodeValue(), mDescValue()};
}

bool TColorsStylesBase::mIsDefault() const {
    // A value left behind counts even with all flags off, so a node colour of 255 with flags 0 is
    // not default.
    return mFlags() == 0 && mNodeValue() == 0 && mDescValue() == 0;
}

TNodeCustomColorsStyles::TNodeCustomColorsStyles(const TViewSettingRecorder& yParent_DLink)
    : Fp1stCustomColors(std::make_unique<TCustomColors>(yParent_DLink)),
      Fp1stCustomStyles(std::make_unique<TCustomStyles>(yParent_DLink)),
      Fp2ndCustomColors(std::make_unique<TCustomColors>(yParent_DLink)),
      Fp2ndCustomStyles(std::make_unique<TCustomStyles>(yParent_DLink)) {}

const TColorsStylesBase* TNodeCustomColorsStyles::mAspect(TColorAspect yAspect) const {
    switch (yAspect) {
    case caFirstColor: return Fp1stCustomColors.get();
    case caFirstStyle: return Fp1stCustomStyles.get();
    case caSecondColor: return Fp2ndCustomColors.get();
    case caSecondStyle: return Fp2ndCustomStyles.get();
    }
    return nullptr;
}

TNodeCustomValue TNodeCustomColorsStyles::mColorCustom(TColorAspect yAspect) const {
    const TColorsStylesBase* a = mAspect(yAspect);
    return a ? a->mCustomValue() : TNodeCustomValue{};
}

bool TNodeCustomColorsStyles::mIsDefault() const {
    for (TColorAspect a : {caFirstColor, caFirstStyle, caSecondColor, caSecondStyle})
        if (mAspect(a) && !mAspect(a)->mIsDefault()) return false;
    return true;
}

namespace {

// Writing and reading share this order, which fixes the field positions in the text; changing it
// would misread stored values.
constexpr TColorAspect kTextOrder[] = {caFirstColor, caFirstStyle, caSecondColor, caSecondStyle};

bool IsColorAspect(TColorAspect yAspect) { return yAspect == caFirstColor || yAspect == caSecondColor; }

// One aspect's three fields: node value, description value, flags.
struct TAspectFields {
    std::int32_t fNode = 0;
    std::int32_t fDesc = 0;
    int fFlags = 0;
};

// Only a colour field can come back empty and fail the read; a style field always yields a number,
// with 0 as the fallback.
std::optional<std::int32_t> ReadValue(TColorAspect yAspect, const QString& yField) {
    if (IsColorAspect(yAspect)) return StringToColor(yField);
    return FontStylesToInt(FontStylesFromInt(mViewStateInt(yField, 0)));
}

void Apply(TColorsStylesBase* vTarget, TColorAspect yAspect, const TAspectFields& yFields) {
    if (!vTarget) return;
    if (IsColorAspect(yAspect)) {
        // The aspect decides the concrete type, so the cast holds only while vTarget comes from
        // mAspect for the same yAspect.
        auto* c = static_cast<TCustomColors*>(vTarget);
        c->set_pNodeColor(yFields.fNode);
        c->set_pDescColor(yFields.fDesc);
    } else {
        auto* s = static_cast<TCustomStyles*>(vTarget);
        s->set_pNodeStyle(FontStylesFromInt(yFields.fNode));
        s->set_pDescStyle(FontStylesFromInt(yFields.fDesc));
    }
    vTarget->mSetFlags(yFields.fFlags);
}

} // namespace

QString TNodeCustomColorsStyles::mViewStateText() const {
    TNodeCustomValue values[4];
    for (size_t i = 0; i < std::size(kTextOrder); ++i) values[i] = mColorCustom(kTextOrder[i]);
    return mColorsAndStylesText(values);
}

bool TNodeCustomColorsStyles::mReadViewStateText(const QString& yValue) {
    QString rest = yValue;
    std::array<TAspectFields, 4> read;
    for (size_t i = 0; i < read.size(); ++i) {
        const TColorAspect a = kTextOrder[i];
        // Each call takes the next field off rest, so node, description and flags must be read in
        // this order, in separate statements.
        const auto node = ReadValue(a, mNextViewStateField(rest));
        const auto desc = ReadValue(a, mNextViewStateField(rest));
        if (!node || !desc) return false;
        read[i] = {*node, *desc, mViewStateInt(mNextViewStateField(rest), 0)};
    }
    // Reached only when all twelve fields were read, so a bad colour in the seventh field leaves
    // the first part unchanged too.
    for (size_t i = 0; i < read.size(); ++i)
        Apply(mAspect(kTextOrder[i]), kTextOrder[i], read[i]);
    return true;
}

} // namespace quill

#pragma once
// A display link's own colours and styles for the two parts of its node text, and the
// "CS-" view-state text that keeps them. Every change of a value is recorded as a change
// of the link (primary file), so the document counts as changed and the link publishes.

#include "framework/colors/node_colors.h"
#include "framework/links/view_settings.h"

#include <QString>
#include <memory>
#include <utility>

namespace quill {

class TColorsStylesBase {
public:
    // The flags of the view-state text.
    enum : int { kUseCustomNode = 1, kUseCustomDesc = 2, kUseNodeForDesc = 4 };

    explicit TColorsStylesBase(TViewSettingRecorder yParent_DLink) : FpParent_DLink(yParent_DLink) {}
    virtual ~TColorsStylesBase() = default;
    TColorsStylesBase(const TColorsStylesBase&) = delete;
    TColorsStylesBase& operator=(const TColorsStylesBase&) = delete;

    bool pUseCustomDesc() const { return FpUseCustomDesc; }
    void set_pUseCustomDesc(bool y) { mAssignViewSetting(FpUseCustomDesc, y, FpParent_DLink); }
    bool pUseNodeForDesc() const { return FpUseNodeForDesc; }
    void set_pUseNodeForDesc(bool y) { mAssignViewSetting(FpUseNodeForDesc, y, FpParent_DLink); }
    bool pUseCustomNode() const { return FpUseCustomNode; }
    void set_pUseCustomNode(bool y) { mAssignViewSetting(FpUseCustomNode, y, FpParent_DLink); }
    TObject* pParent_DLink() const { return FpParent_DLink.fHoldingObject; }

    int mFlags() const;
    // Each flag through its setter.
    void mSetFlags(int yFlags);
    // The node's custom value for one aspect, as the colour resolution reads it.
    TNodeCustomValue mCustomValue() const;
    // Nothing set: all flags off and both values 0 or empty.
    bool mIsDefault() const;

protected:
    virtual std::int32_t mNodeValue() const = 0;
    virtual std::int32_t mDescValue() const = 0;
    const TViewSettingRecorder& mRecorder() const { return FpParent_DLink; }

private:
    bool FpUseCustomDesc = false;
    bool FpUseNodeForDesc = false;
    bool FpUseCustomNode = false;
    TViewSettingRecorder FpParent_DLink;
};

class TCustomColors : public TColorsStylesBase {
public:
    using TColorsStylesBase::TColorsStylesBase;
    TColor pDescColor() const { return FpDescColor; }
    void set_pDescColor(TColor y) { mAssignViewSetting(FpDescColor, y, mRecorder()); }
    TColor pNodeColor() const { return FpNodeColor; }
    void set_pNodeColor(TColor y) { mAssignViewSetting(FpNodeColor, y, mRecorder()); }

protected:
    std::int32_t mNodeValue() const override { return FpNodeColor; }
    std::int32_t mDescValue() const override { return FpDescColor; }

private:
    TColor FpDescColor = 0;
    TColor FpNodeColor = 0;
};

class TCustomStyles : public TColorsStylesBase {
public:
    using TColorsStylesBase::TColorsStylesBase;
    TFontStyles pDescStyle() const { return FpDescStyle; }
    void set_pDescStyle(TFontStyles y) { mAssignViewSetting(FpDescStyle, y, mRecorder()); }
    TFontStyles pNodeStyle() const { return FpNodeStyle; }
    void set_pNodeStyle(TFontStyles y) { mAssignViewSetting(FpNodeStyle, y, mRecorder()); }

protected:
    std::int32_t mNodeValue() const override { return FontStylesToInt(FpNodeStyle); }
    std::int32_t mDescValue() const override { return FontStylesToInt(FpDescStyle); }

private:
    TFontStyles FpDescStyle;
    TFontStyles FpNodeStyle;
};

// The four objects a link owns: colours and styles of the first and the second part.
class TNodeCustomColorsStyles {
public:
    explicit TNodeCustomColorsStyles(const TViewSettingRecorder& yParent_DLink);

    TCustomColors* p1stCustomColors() const { return Fp1stCustomColors.get(); }
    TCustomStyles* p1stCustomStyles() const { return Fp1stCustomStyles.get(); }
    TCustomColors* p2ndCustomColors() const { return Fp2ndCustomColors.get(); }
    TCustomStyles* p2ndCustomStyles() const { return Fp2ndCustomStyles.get(); }
    // Each setter frees the object held before.
    void set_p1stCustomColors(std::unique_ptr<TCustomColors> y) { mReplace(Fp1stCustomColors, std::move(y)); }
    void set_p1stCustomStyles(std::unique_ptr<TCustomStyles> y) { mReplace(Fp1stCustomStyles, std::move(y)); }
    void set_p2ndCustomColors(std::unique_ptr<TCustomColors> y) { mReplace(Fp2ndCustomColors, std::move(y)); }
    void set_p2ndCustomStyles(std::unique_ptr<TCustomStyles> y) { mReplace(Fp2ndCustomStyles, std::move(y)); }

    // The object of one aspect (nil when a setter was given nil).
    const TColorsStylesBase* mAspect(TColorAspect yAspect) const;
    TColorsStylesBase* mAspect(TColorAspect yAspect) {
        return const_cast<TColorsStylesBase*>(std::as_const(*this).mAspect(yAspect));
    }
    TNodeCustomValue mColorCustom(TColorAspect yAspect) const;
    bool mIsDefault() const;

    // "CS-" value: twelve blank-separated fields, for each part node colour, description
    // colour, flags, node style, description style, flags ("clRed clBlack 1 1 0 1 ...").
    QString mViewStateText() const;
    // Applies a "CS-" value through the setters. A value with a field that is no colour
    // where a colour belongs changes nothing and gives false.
    bool mReadViewStateText(const QString& yValue);

private:
    template <class T> static void mReplace(std::unique_ptr<T>& vHeld, std::unique_ptr<T> yNew) {
        if (yNew.get() != vHeld.get()) vHeld = std::move(yNew);
        else (void)yNew.release();
    }

    std::unique_ptr<TCustomColors> Fp1stCustomColors;
    std::unique_ptr<TCustomStyles> Fp1stCustomStyles;
    std::unique_ptr<TCustomColors> Fp2ndCustomColors;
    std::unique_ptr<TCustomStyles> Fp2ndCustomStyles;
};

} // namespace quill

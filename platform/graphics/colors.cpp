#include "platform/graphics/colors.h"

#include "platform/core/format.h"

#include <QGuiApplication>
#include <array>
#include <charconv>

namespace quill {

namespace {

struct TColorEntry {
    TColor fValue;
    const char* fName;
    QPalette::ColorGroup fGroup = QPalette::Active;
    QPalette::ColorRole fRole = QPalette::NoRole;
};

#define QUILL_NAMED(c) c, #c
using P = QPalette;

// Every named colour, standard and extended first; system colours with their roles.
constexpr std::array kColorTable{
    TColorEntry{QUILL_NAMED(clBlack)},
    TColorEntry{QUILL_NAMED(clMaroon)},
    TColorEntry{QUILL_NAMED(clGreen)},
    TColorEntry{QUILL_NAMED(clOlive)},
    TColorEntry{QUILL_NAMED(clNavy)},
    TColorEntry{QUILL_NAMED(clPurple)},
    TColorEntry{QUILL_NAMED(clTeal)},
    TColorEntry{QUILL_NAMED(clGray)},
    TColorEntry{QUILL_NAMED(clSilver)},
    TColorEntry{QUILL_NAMED(clRed)},
    TColorEntry{QUILL_NAMED(clLime)},
    TColorEntry{QUILL_NAMED(clYellow)},
    TColorEntry{QUILL_NAMED(clBlue)},
    TColorEntry{QUILL_NAMED(clFuchsia)},
    TColorEntry{QUILL_NAMED(clAqua)},
    TColorEntry{QUILL_NAMED(clWhite)},
    TColorEntry{QUILL_NAMED(clMoneyGreen)},
    TColorEntry{QUILL_NAMED(clSkyBlue)},
    TColorEntry{QUILL_NAMED(clCream)},
    TColorEntry{QUILL_NAMED(clMedGray)},
    TColorEntry{QUILL_NAMED(clActiveBorder), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clActiveCaption), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clAppWorkSpace), P::Active, P::Dark},
    TColorEntry{QUILL_NAMED(clBackground), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clBtnFace), P::Active, P::Button},
    TColorEntry{QUILL_NAMED(clBtnHighlight), P::Active, P::Light},
    TColorEntry{QUILL_NAMED(clBtnShadow), P::Active, P::Dark},
    TColorEntry{QUILL_NAMED(clBtnText), P::Active, P::ButtonText},
    TColorEntry{QUILL_NAMED(clCaptionText), P::Active, P::HighlightedText},
    TColorEntry{QUILL_NAMED(clGradientActiveCaption), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clGradientInactiveCaption), P::Active, P::Midlight},
    TColorEntry{QUILL_NAMED(clGrayText), P::Disabled, P::Text},
    TColorEntry{QUILL_NAMED(clHighlight), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clHighlightText), P::Active, P::HighlightedText},
    TColorEntry{QUILL_NAMED(clHotLight), P::Active, P::Link},
    TColorEntry{QUILL_NAMED(clInactiveBorder), P::Inactive, P::Window},
    TColorEntry{QUILL_NAMED(clInactiveCaption), P::Active, P::Mid},
    TColorEntry{QUILL_NAMED(clInactiveCaptionText), P::Disabled, P::WindowText},
    TColorEntry{QUILL_NAMED(clInfoBk), P::Active, P::ToolTipBase},
    TColorEntry{QUILL_NAMED(clInfoText), P::Active, P::ToolTipText},
    TColorEntry{QUILL_NAMED(clMenu), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clMenuBar), P::Active, P::Window},
    TColorEntry{QUILL_NAMED(clMenuHighlight), P::Active, P::Highlight},
    TColorEntry{QUILL_NAMED(clMenuText), P::Active, P::WindowText},
    TColorEntry{QUILL_NAMED(clScrollBar), P::Active, P::Button},
    TColorEntry{QUILL_NAMED(cl3DDkShadow), P::Active, P::Shadow},
    TColorEntry{QUILL_NAMED(cl3DLight), P::Active, P::Midlight},
    TColorEntry{QUILL_NAMED(clWindow), P::Active, P::Base},
    TColorEntry{QUILL_NAMED(clWindowFrame), P::Active, P::Shadow},
    TColorEntry{QUILL_NAMED(clWindowText), P::Active, P::Text},
    TColorEntry{QUILL_NAMED(clNone)},
    TColorEntry{QUILL_NAMED(clDefault)},
};

#undef QUILL_NAMED

const TColorEntry* FindByValue(TColor yColor) {
    for (const auto& e : kColorTable)
        if (e.fValue == yColor) return &e;
    return nullptr;
}

const TColorEntry* FindByName(const QString& yName) {
    for (const auto& e : kColorTable)
        if (yName.compare(QLatin1String(e.fName), Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

// Digits of one base, all of the text, into an unsigned 32-bit value.
std::optional<std::uint32_t> ParseUnsigned(QStringView yDigits, int yBase) {
    if (yDigits.isEmpty() || yDigits.size() > 10) return std::nullopt;
    const QByteArray bytes = yDigits.toLatin1();
    std::uint32_t value = 0;
    const auto [end, error] =
        std::from_chars(bytes.data(), bytes.data() + bytes.size(), value, yBase);
    if (error != std::errc() || end != bytes.data() + bytes.size()) return std::nullopt;
    return value;
}

} // namespace

QString ColorName(TColor yColor) {
    const TColorEntry* e = FindByValue(yColor);
    return e ? QString::fromLatin1(e->fName) : QString();
}

QString ColorToString(TColor yColor) {
    const TColorEntry* e = FindByValue(yColor);
    if (e) return QString::fromLatin1(e->fName);
    return Format("$%.8X", {unsigned(std::uint32_t(yColor))});
}

std::optional<TColor> StringToColor(const QString& yText) {
    if (const TColorEntry* e = FindByName(yText)) return e->fValue;
    QStringView text(yText);
    if (text.startsWith(u'$')) {
        if (auto v = ParseUnsigned(text.mid(1), 16); v && text.size() <= 9) return TColor(*v);
        return std::nullopt;
    }
    if (text.startsWith(u"0x", Qt::CaseInsensitive)) {
        if (auto v = ParseUnsigned(text.mid(2), 16); v && text.size() <= 10) return TColor(*v);
        return std::nullopt;
    }
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text = text.mid(1);
    const auto v = ParseUnsigned(text, 10);
    if (!v) return std::nullopt;
    const std::int64_t signedValue = negative ? -std::int64_t(*v) : std::int64_t(*v);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
    return TColor(signedValue);
}

std::optional<TPaletteRole> SystemColorRole(TColor yColor) {
    if (!IsSystemColor(yColor)) return std::nullopt;
    const TColorEntry* e = FindByValue(yColor);
    if (!e) return std::nullopt;
    return TPaletteRole{e->fGroup, e->fRole};
}

QColor ColorToQColor(TColor yColor, const QPalette& yPalette) {
    if (yColor == clNone) return QColor(Qt::transparent);
    if (yColor == clDefault) return QColor();
    if (IsSystemColor(yColor)) {
        const auto role = SystemColorRole(yColor);
        return role ? yPalette.color(role->fGroup, role->fRole) : QColor(Qt::black);
    }
    const auto v = std::uint32_t(yColor);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor ColorToQColor(TColor yColor) {
    return ColorToQColor(yColor, QGuiApplication::palette());
}

TColor QColorToColor(const QColor& yColor) {
    const QColor rgb = yColor.toRgb();
    return RGBColor(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace quill

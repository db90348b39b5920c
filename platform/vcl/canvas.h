#pragma once
// The drawing surface that owner-draw events get: a font, a brush and text output. It
// draws only while its control paints (between mBegin and mEnd).

#include "platform/vcl/vcl_types.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace quill::vcl {

enum TBrushStyle { bsSolid, bsClear };

class TCanvas {
public:
    class TFont {
    public:
        QColor Color() const { return FColor; }
        void set_Color(const QColor& yColor) { FColor = yColor; }
        TFontStyles Style() const;
        void set_Style(TFontStyles yStyle);
        int Size() const { return FFont.pointSize(); }
        void set_Size(int ySize) { FFont.setPointSize(ySize); }
        QString Name() const { return FFont.family(); }
        void set_Name(const QString& yName) { FFont.setFamily(yName); }
        const QFont& Font() const { return FFont; }
        void set_Font(const QFont& yFont) { FFont = yFont; }

    private:
        QFont FFont;
        QColor FColor;
    };
    class TBrush {
    public:
        QColor Color() const { return FColor; }
        void set_Color(const QColor& yColor) {
            FColor = yColor;
            FStyle = bsSolid;
        }
        TBrushStyle Style() const { return FStyle; }
        void set_Style(TBrushStyle yStyle) { FStyle = yStyle; }

    private:
        QColor FColor;
        TBrushStyle FStyle = bsSolid;
    };

    TFont& Font() { return FFont; }
    TBrush& Brush() { return FBrush; }
    // Writes text with its top-left corner at (x, y), on the brush when it is solid.
    void TextOut(int X, int Y, const QString& yText);
    int TextWidth(const QString& yText) const;
    int TextHeight(const QString& yText) const;
    void FillRect(const QRect& yRect);

    void mBegin(QPainter* yPainter, const QFont& yFont, const QColor& yFontColor, const QColor& yBrush);
    void mEnd() { FPainter = nullptr; }
    bool mIsPainting() const { return FPainter != nullptr; }
    // The right-most x any output reached since the last reset.
    int mRightMost() const { return FRightMost; }
    void mResetRightMost() { FRightMost = 0; }
    void mNoteRight(int yRight) { FRightMost = std::max(FRightMost, yRight); }

private:
    QPainter* FPainter = nullptr;
    TFont FFont;
    TBrush FBrush;
    int FRightMost = 0;
};

} // namespace quill::vcl

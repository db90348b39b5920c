#pragma once
// The font dialog with colour that ChooseFont of the Qt dialog service shows: family,
// size, bold, italic, underline, strikeout and the text colour, with an example line. The
// families are the installed ones without foundry; a family that is not installed is listed
// as it is given, so that OK hands it back unchanged.

#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace quill::vcl {

class TFontColorDialog : public QDialog {
public:
    explicit TFontColorDialog(QWidget* yParent = nullptr);

    // Shows yFont and yColor in the controls (an invalid colour shows black).
    void mSetChoice(const QFont& yFont, const QColor& yColor);
    // The font the controls show, built on the one given to mSetChoice.
    QFont mFont() const;
    QColor mColor() const { return FColor; }

    QComboBox* FamilyBox() const { return FFamily; }
    QSpinBox* SizeBox() const { return FSize; }
    QCheckBox* StyleBox(int yIndex) const { return FStyles[yIndex]; } // bold .. strikeout
    QPushButton* ColorButton() const { return FColorButton; }

private:
    void mChooseColor();
    void mShowExample();
    QFont FBase;
    QColor FColor = Qt::black;
    QComboBox* FFamily;
    QSpinBox* FSize;
    QCheckBox* FStyles[4];
    QPushButton* FColorButton;
    QLabel* FExample;
};

} // namespace quill::vcl

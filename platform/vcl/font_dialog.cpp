/*
 * Builds a font chooser whose controls feed a live example label. mSetChoice loads a font and
 * colour, the controls' change signals lead to mShowExample, and that redraws the example from
 * mFont, which also gives the caller the result. No control stores the colour: FColor holds it,
 * and mChooseColor replaces it through the dialog service.
 */
#include "platform/vcl/font_dialog.h"

#include "platform/vcl/dialogs.h"
#include "platform/vcl/font_names.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quill::vcl {

namespace {

const char* const kStyleCaptions[] = {"&Bold", "&Italic", "&Underline", "Stri&keout"};

QIcon ColorSwatch(const QColor& yColor) {
    QPixmap swatch(24, 14);
    swatch.fill(yColor);
    return QIcon(swatch);
}

} // namespace

TFontColorDialog::TFontColorDialog(QWidget* yParent) : QDialog(yParent) {
    setWindowTitle(QStringLiteral("Font"));
    FFamily = new QComboBox(this);
    FFamily->addItems(InstalledFontNames());
    FSize = new QSpinBox(this);
    FSize->setRange(1, 1638);
    auto* styles = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        FStyles[i] = new QCheckBox(QString::fromLatin1(kStyleCaptions[i]), this);
        styles->addWidget(FStyles[i]);
        connect(FStyles[i], &QCheckBox::toggled, this, [this] { mShowExample(); });
    }
    FColorButton = new QPushButton(QStringLiteral("&Colour ..."), this);
    FExample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    FExample->setMinimumHeight(60);
    FExample->setAlignment(Qt::AlignCenter);
    FExample->setFrameShape(QFrame::StyledPanel);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), FFamily);
    form->addRow(QStringLiteral("&Size:"), FSize);
    form->addRow(QStringLiteral("Style:"), styles);
    form->addRow(QStringLiteral("Colour:"), FColorButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(FExample);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FColorButton, &QPushButton::clicked, this, [this] { mChooseColor(); });
    // Connected after addItems, whose own index change would otherwise call mShowExample before
    // FExample exists.
    connect(FFamily, &QComboBox::currentIndexChanged, this, [this] { mShowExample(); });
    connect(FSize, &QSpinBox::valueChanged, this, [this] { mShowExample(); });
}

void TFontColorDialog::mSetChoice(const QFont& yFont, const QColor& yColor) {
    // FBase and FColor are set first, because the setters below can fire mShowExample, which reads
    // both.
    FBase = yFont;
    FColor = yColor.isValid() ? yColor : QColor(Qt::black);
    // The match ignores case, so "nimbus roman [urw]" selects "Nimbus Roman".
    int index = FFamily->findText(FamilyName(yFont.family()), Qt::MatchFixedString);
    // An empty family leaves index at -1: no entry is chosen and mFont keeps the family of FBase.
    if (index < 0 && !yFont.family().isEmpty()) {
        FFamily->insertItem(0, yFont.family());
        index = 0;
    }
    FFamily->setCurrentIndex(index);
    // A font sized in pixels reports a point size of -1 and is shown as 10.
    FSize->setValue(yFont.pointSize() > 0 ? yFont.pointSize() : 10);
    FStyles[0]->setChecked(yFont.bold());
    FStyles[1]->setChecked(yFont.italic());
    FStyles[2]->setChecked(yFont.underline());
    FStyles[3]->setChecked(yFont.strikeOut());
    // Setters given the value already shown send no signal, so a change of colour alone reaches
    // the example only through this call.
    mShowExample();
}

QFont TFontColorDialog::mFont() const {
    // Starting from FBase keeps attributes that have no control here, such as letter spacing.
    QFont font = FBase;
    if (FFamily->currentIndex() >= 0) font.setFamily(FFamily->currentText());
    font.setPointSize(FSize->value());
    font.setBold(FStyles[0]->isChecked());
    font.setItalic(FStyles[1]->isChecked());
    font.setUnderline(FStyles[2]->isChecked());
    font.setStrikeOut(FStyles[3]->isChecked());
    return font;
}

void TFontColorDialog::mChooseColor() {
    // The service works on a copy, so Cancel leaves FColor as it was; the custom colours start
    // empty at each call.
    QColor color = FColor;
    QStringList custom;
    if (!Dialogs().ChooseColor(color, custom)) return;
    FColor = color;
    mShowExample();
}

void TFontColorDialog::mShowExample() {
    FColorButton->setIcon(ColorSwatch(FColor));
    FExample->setFont(mFont());
    QPalette palette = FExample->palette();
    palette.setColor(QPalette::WindowText, FColor);
    FExample->setPalette(palette);
}

} // namespace quill::vcl

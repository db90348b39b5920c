/*
 * Converts between the file model of a scheme and the run-time scheme, in both directions. Import
 * resolves the file name, loads the model, settles a name conflict, builds a complete run-time
 * scheme and only then adds it to the list; export builds a model from the scheme and hands it to
 * the writer. Both directions rest on the same fixed order of fourteen sets: 0 default, 1
 * inactive, 2 shadow, 3 to 13 the overrides. Exceptions caught on the way come out as a result
 * code or an error text.
 */
#include "colorschemes/scheme_transfer.h"

#include "colorschemes/color_scheme_files.h"
#include "framework/helpers/class_methods.h"
#include "platform/core/format.h"

#include <QFileInfo>

namespace quill {

namespace {

using TCsOneColorSet = TKqColorScheme::TCsOneColorSet;

// A scheme holds the default, inactive and shadow sets and eleven override sets.
constexpr int kColorSetsInAScheme = 14;

// The constructor takes six flags in a row, and the compiler would not notice two of them
// exchanged: secondary colour and styles in use, then first and second colour custom, then first
// and second styles custom. yDefault is the scheme's default set, or null for the default set
// itself.
std::unique_ptr<TOneColorSet> RunTimeSet(const TCsOneColorSet& yFileSet, TOneColorSet* yDefault) {
    const auto styles = TColorSchemeTransfer::mCsFontStylesToFontStyles;
    return std::make_unique<TOneColorSet>(
        yFileSet.pCsColorSetName->pValue(), yDefault, yFileSet.pCsFirstColor->pValue(),
        yFileSet.pCsSecondColor->pValue(), yFileSet.pCsUseCustomSecondaryColor->pValue(),
        yFileSet.pCsUseCustomSecondaryStyles->pValue(), yFileSet.pCsFirstColorCustom->pValue(),
        yFileSet.pCsSecondColorCustom->pValue(), yFileSet.pCsFirstFontStylesCustom->pValue(),
        yFileSet.pCsSecondFontStylesCustom->pValue(), styles(yFileSet.pCsFirstFontStyles->pValue()),
        styles(yFileSet.pCsSecondFontStyles->pValue()));
}

// The counterpart of RunTimeSet: a value handled in only one of the two is lost when a scheme is
// exported and imported again.
void FillFileSet(TCsOneColorSet& vFileSet, const TOneColorSet& ySet) {
    const auto styles = TColorSchemeTransfer::mFontStylesToCsFontStyles;
    vFileSet.pCsColorSetName->set_pValue(ySet.pName());
    vFileSet.pCsFirstColor->set_pValue(ySet.pNodeColor1st());
    vFileSet.pCsFirstColorCustom->set_pValue(ySet.pNodeColor1stCustom());
    vFileSet.pCsFirstFontStyles->set_pValue(styles(ySet.pNodeStyle1st()));
    vFileSet.pCsFirstFontStylesCustom->set_pValue(ySet.pNodeStyle1stCustom());
    vFileSet.pCsUseCustomSecondaryColor->set_pValue(ySet.pNodeUseCustomColor());
    vFileSet.pCsSecondColor->set_pValue(ySet.pNodeColor2nd());
    vFileSet.pCsSecondColorCustom->set_pValue(ySet.pNodeColor2ndCustom());
    vFileSet.pCsUseCustomSecondaryStyles->set_pValue(ySet.pNodeUseCustomStyles());
    vFileSet.pCsSecondFontStyles->set_pValue(styles(ySet.pNodeStyle2nd()));
    vFileSet.pCsSecondFontStylesCustom->set_pValue(ySet.pNodeStyle2ndCustom());
}

// The run-time scheme of a file model, built apart from any list; nil when the file
// holds fewer than fourteen sets.
std::unique_ptr<TOneColorScheme> RunTimeScheme(const TKqColorScheme& yFile, TColorSchemeList* yList,
                                               const QString& yName) {
    const TKqColorScheme::TCsColorSetList& sets = *yFile.pCsColorSetList();
    // Checked before any set is read, so the fixed positions 0 to 13 below exist. Sets beyond the
    // fourteenth are not read.
    if (sets.Count() < kColorSetsInAScheme) return nullptr;
    auto scheme = std::make_unique<TOneColorScheme>(yList);
    scheme->set_pColorSchemeName(yName);
    scheme->set_pColorSchemeNotes(yFile.pCsNotes->pValue());
    scheme->set_pBackgroundColor(yFile.pCsBackgroundColor->pValue());
    scheme->set_pActiveTabColor(yFile.pCsActiveTabColor->pValue());
    // The default set has to be in place first, because each later set receives a pointer to it.
    // It is fetched back from the scheme since the unique_ptr has been handed over.
    scheme->set_pSchemeDefaultColorSet(RunTimeSet(*sets.GetpItem(0), nullptr));
    TOneColorSet* d = scheme->pSchemeDefaultColorSet();
    scheme->set_pInactiveNodeColorSet(RunTimeSet(*sets.GetpItem(1), d));
    scheme->set_pInactiveParentNodeColorSet(RunTimeSet(*sets.GetpItem(2), d));
    for (int i = 3; i < kColorSetsInAScheme; ++i)
        scheme->pOverrideModeList()->Add(RunTimeSet(*sets.GetpItem(i), d));
    return scheme;
}

// The list is changed only by the Add near the end, so each earlier return, and an exception
// before it, leaves the list as it was. The scheme is built with its final name, after the
// conflict check.
TColorSchemeImportResult Import(TColorSchemeList* yList, const QString& yFileName, bool yAlwaysAdd) {
    const QString fileName = TColorSchemeTransfer::mImportFileName(yFileName);
    if (!QFileInfo::exists(fileName)) return csiFileNotFound;
    std::unique_ptr<TKqColorScheme> file = TKqColorScheme_Load::mXMLQuickLoad(fileName, QString(), true);
    if (!file) return csiUnknownException;
    QString name = file->pCsName->pValue();
    const bool exists = yList->mNameAlreadyExists(name, 0);
    if (exists && !yAlwaysAdd) return csiColorSchemeAlreadyExists;
    // Reached only with yAlwaysAdd: the scheme gets a fresh name, and the result then tells the
    // caller that it was renamed.
    if (exists) name = yList->mBuildNameForClonedScheme(name);
    std::unique_ptr<TOneColorScheme> scheme = RunTimeScheme(*file, yList, name);
    if (!scheme) return csiUnknownException;
    yList->Add(std::move(scheme));
    return exists ? csiColorSchemeRenamed : csiAllOK;
}

} // namespace

TColorSchemeImportResult TColorSchemeTransfer::mImportOneColorScheme(TColorSchemeList* yColorSchemeList,
                                                                     const QString& yColorSchemeFileName,
                                                                     bool yAlwaysAdd) {
    if (!yColorSchemeList) return csiUnknownException;
    try {
        return Import(yColorSchemeList, yColorSchemeFileName, yAlwaysAdd);
    } catch (...) {
        return csiUnknownException;
    }
}

QString TColorSchemeTransfer::mImportMessage(TColorSchemeImportResult yResult, const QString& yFileName) {
    // A value outside the enumeration would index past the five messages, so it is shown as the
    // unexpected problem, message 4.
    const int index = int(yResult) >= 0 && int(yResult) <= csiUnknownException ? int(yResult)
                                                                                 : csiUnknownException;
    return Format(QString::fromLatin1(gColorSchemeImportMessages[index]),
                  {QFileInfo(yFileName).completeBaseName()});
}

// Only the part after the last dot counts as the extension: "Navy" and "Navy.v2" both get
// ".tqColorScheme" appended, while "Navy.TQCOLORSCHEME" is returned unchanged.
QString TColorSchemeTransfer::mImportFileName(const QString& yColorSchemeFileName) {
    const QString extension = QString::fromLatin1(texts::kColorSchemeExtension);
    const QString suffix = QLatin1Char('.') + QFileInfo(yColorSchemeFileName).suffix();
    if (suffix.compare(extension, Qt::CaseInsensitive) == 0) return yColorSchemeFileName;
    return yColorSchemeFileName + extension;
}

// The bits can be copied as they are because member i is bit i on both sides: bold and underline
// are bits 0 and 2, thus 5 in either set. The mask drops bits that stand for no font style.
TFontStyles TColorSchemeTransfer::mCsFontStylesToFontStyles(TCsFontStyles::TSetOf ySetOfTCsFontStyles) {
    return TFontStyles::FromBits(ySetOfTCsFontStyles.Bits() & kAllFontStyles.Bits());
}

TCsFontStyles::TSetOf TColorSchemeTransfer::mFontStylesToCsFontStyles(TFontStyles yFontStyles) {
    return TCsFontStyles::TSetOf::FromBits(yFontStyles.Bits() & kAllFontStyles.Bits());
}

std::unique_ptr<TKqColorScheme> TColorSchemeTransfer::mBuildFileModel(const TOneColorScheme& yScheme) {
    auto model = std::make_unique<TKqColorScheme>();
    mInTransaction([&] {
        model->pCsName->set_pValue(yScheme.pColorSchemeName());
        model->pCsNotes->set_pValue(yScheme.pColorSchemeNotes());
        model->pCsBackgroundColor->set_pValue(yScheme.pBackgroundColor());
        model->pCsActiveTabColor->set_pValue(yScheme.pActiveTabColor());
        // A set the scheme lacks is written with the defaults, so positions stay.
        const int count = std::max(yScheme.mColorSetCount(), kColorSetsInAScheme);
        // Import refuses a model with fewer than fourteen sets, so a scheme with 12 is still
        // written with 14, the last two as fresh default sets. A scheme with more than fourteen
        // keeps them all in the model.
        for (int i = 0; i < count; ++i) {
            TCsOneColorSet* fileSet = model->pCsColorSetList->mAddItem();
            if (const TOneColorSet* set = yScheme.mColorSetAt(i)) FillFileSet(*fileSet, *set);
        }
    });
    return model;
}

QString TColorSchemeTransfer::mExportOneColorScheme(const TOneColorScheme* yScheme,
                                                    const QString& yFileName) {
    if (!yScheme) return QString();
    try {
        std::unique_ptr<TKqColorScheme> model = mBuildFileModel(*yScheme);
        // The flags are, in order, compress, two-step and indent. Compression depends on
        // mIsRunningWineB(): the file is written uncompressed when that is true. The empty name
        // means there is no secondary file.
        return TKqColorScheme_Save::mXMLQuickSave(model.get(), !TKQClassMethods::mIsRunningWineB(), true,
                                                  false, yFileName, QString(), true);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    }
}

QString TColorSchemeTransfer::mExportErrorText(const QString& yFileName, const QString& yError) {
    return Format(QString::fromLatin1(texts::kColorSchemeNotSaved), {yFileName, yError});
}

} // namespace quill

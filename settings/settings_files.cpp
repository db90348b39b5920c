#include "settings/settings_files.h"

#include "framework/text_forms.h"
#include "settings/settings_texts.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

using TIni = TKTreeIni;
using TVisual = TIni::TVisual_Parameters;

const TFamilyLayout& VersionInformationLayout() {
    using namespace texts::ini;
    using T = TIni::TVersionInformation;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TVersionInformation")
                                             .Property(kMajorVersion, &T::pMajorVersion)
                                             .Property(kMinorVersion, &T::pMinorVersion)
                                             .Property(kReleaseNumber, &T::pReleaseNumber)
                                             .Property(kBuildNumber, &T::pBuildNumber);
    return sLayout;
}

const TFamilyLayout& LocationLayout() {
    using namespace texts::ini;
    using T = TVisual::TLocation;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TLocation")
                                             .Property(kLeft, &T::pLeft)
                                             .Property(kTop, &T::pTop)
                                             .Property(kWidth, &T::pWidth)
                                             .Property(kHeight, &T::pHeight)
                                             .Property(kIsMaximized, &T::pIsMaximized);
    return sLayout;
}

const TFamilyLayout& Visual_ParametersLayout() {
    using namespace texts::ini;
    using T = TVisual;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TVisual_Parameters")
            .Property(kSubTitleIsVisible, &T::pSubTitleIsVisible)
            .Property(kWrapRichEditLines, &T::pWrapRichEditLines)
            .Property(kFontSizeForTreeViewPlus, &T::pFontSizeForTreeViewPlus)
            .Property(kFontSizeForFields, &T::pFontSizeForFields)
            .Property(kFontSizeForTabs, &T::pFontSizeForTabs)
            .Property(kCustomFontName, &T::pCustomFontName)
            .Property(kFontNameIsCustom, &T::pFontNameIsCustom)
            .Property(kDefaultREFieldsFontSize, &T::pDefaultREFieldsFontSize)
            .Property(kDefaultREFieldsCustomFontName, &T::pDefaultREFieldsCustomFontName)
            .Property(kDefaultREFieldsUseCustomFontName, &T::pDefaultREFieldsUseCustomFontName)
            .Property(kShowTheSaveAsWarningOnExport, &T::pShowTheSaveAsWarningOnExport)
            .Property(kBuildNewSiblingNodeOnTitleEnterKeyPress,
                      &T::pBuildNewSiblingNodeOnTitleEnterKeyPress)
            .Property(kEnableTreeViewTabToMoveNodes, &T::pEnableTreeViewTabToMoveNodes)
            .Child(kLocation, &T::pLocation, LocationLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& ImageFormLocationLayout() {
    using namespace texts::ini;
    using T = TIni::TImageFormLocation;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TImageFormLocation")
                                             .Property(kIsVisible, &T::pIsVisible)
                                             .Property(kLeft, &T::pLeft)
                                             .Property(kTop, &T::pTop)
                                             .Property(kWidth, &T::pWidth)
                                             .Property(kHeight, &T::pHeight)
                                             .Property(kIsMaximized, &T::pIsMaximized);
    return sLayout;
}

const TFamilyLayout& UsageInformationLayout() {
    using namespace texts::ini;
    using T = TIni::TUsageInformation;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TUsageInformation")
            .Property(kDateFirstUsed, &T::pDateFirstUsed)
            .Property(kDateOfLastActivity, &T::pDateOfLastActivity)
            .Property(kNumberOfTimesStarted, &T::pNumberOfTimesStarted)
            .Property(kNumberOfActivities, &T::pNumberOfActivities)
            .Property(kNumberOfDaysUsed, &T::pNumberOfDaysUsed)
            .Property(kTotalAmountOfTimeUsed, &T::pTotalAmountOfTimeUsed)
            .Property(kdaActive, &T::pdaActive)
            .Property(kdaDCount, &T::pdaDCount)
            .Property(kdaID, &T::pdaID)
            .Property(kdaRD, &T::pdaRD)
            .Property(kdaMP, &T::pdaMP)
            .Property(kdaMD, &T::pdaMD)
            .Property(kdaDUam, &T::pdaDUam);
    return sLayout;
}

const TFamilyLayout& CustomPathsLayout() {
    using namespace texts::ini;
    using T = TIni::TCustomPaths;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TCustomPaths")
            .Property(kCustomBasePath, &T::pCustomBasePath)
            .Property(kCustomExportPath, &T::pCustomExportPath)
            .Property(kCustomOutlinePath, &T::pCustomOutlinePath)
            .Property(kCustomColorSchemePath, &T::pCustomColorSchemePath)
            .Property(kCustomReportFormatPath, &T::pCustomReportFormatPath);
    return sLayout;
}

// The four lists of file pairs differ only in names.
template <class Item>
const TFamilyLayout& FilePairLayout(const char* yClassName, const char* yFirst, const char* ySecond) {
    static const TFamilyLayout sLayout = TLayoutOf<Item>(yClassName)
                                             .Property(yFirst, &Item::fFirst)
                                             .Property(ySecond, &Item::fSecond);
    return sLayout;
}

const TFamilyLayout& OpenFileLayout() {
    using namespace texts::ini;
    return FilePairLayout<TIni::TOpenFile>("TOpenFile", kPrimaryFileName, kSecondaryFileName);
}

const TFamilyLayout& OpenFileListLayout() {
    using namespace texts::ini;
    using T = TIni::TOpenFileList;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TOpenFileList")
                                             .Property(kActiveFile, &T::pActiveFile)
                                             .Items(kOpenFile, OpenFileLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& OutlineHistoryItemLayout() {
    using namespace texts::ini;
    return FilePairLayout<TIni::TOutlineHistoryItem>("TOutlineHistoryItem", kOHIPrimaryFile,
                                                     kOHISecondaryFile);
}

const TFamilyLayout& OutlineHistoryListLayout() {
    using namespace texts::ini;
    static const TFamilyLayout sLayout =
        TLayoutOf<TIni::TOutlineHistoryList>("TOutlineHistoryList")
            .Items(kOutlineHistoryItem, OutlineHistoryItemLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& OpenReportLayout() {
    using namespace texts::ini;
    return FilePairLayout<TIni::TOpenReport>("TOpenReport", kReportPrimaryFile, kReportSecondaryFile);
}

const TFamilyLayout& ReportLocationAndSizeLayout() {
    using namespace texts::ini;
    using T = TIni::TReportLocationAndSize;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TReportLocationAndSize")
                                             .Property(kLeft, &T::pLeft)
                                             .Property(kTop, &T::pTop)
                                             .Property(kWidth, &T::pWidth)
                                             .Property(kHeight, &T::pHeight)
                                             .Property(kIsMaximized, &T::pIsMaximized)
                                             .Property(kReportSectionWidth, &T::pReportSectionWidth)
                                             .Property(kExampleWrapLines, &T::pExampleWrapLines)
                                             .Property(kExampleZoomPosition, &T::pExampleZoomPosition);
    return sLayout;
}

const TFamilyLayout& OpenReportListLayout() {
    using namespace texts::ini;
    using T = TIni::TOpenReportList;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOpenReportList")
            .Property(kActiveReport, &T::pActiveReport)
            .Child(kReportLocationAndSize, &T::pReportLocationAndSize, ReportLocationAndSizeLayout,
                   kPrimaryFile)
            .Items(kOpenReport, OpenReportLayout, kPrimaryFile)
            .ListBeforeChildren();
    return sLayout;
}

const TFamilyLayout& ReportHistoryItemLayout() {
    using namespace texts::ini;
    return FilePairLayout<TIni::TReportHistoryItem>("TReportHistoryItem", kRHIPrimaryFile,
                                                    kRHISecondaryFile);
}

const TFamilyLayout& ReportHistoryListLayout() {
    using namespace texts::ini;
    static const TFamilyLayout sLayout =
        TLayoutOf<TIni::TReportHistoryList>("TReportHistoryList")
            .Items(kReportHistoryItem, ReportHistoryItemLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& OneColorSetLayout() {
    using namespace texts::ini;
    using T = TIni::TOneColorSet;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOneColorSet")
            .Property(kColorSetName, &T::pColorSetName)
            .Property(kFirstColor, &T::pFirstColor)
            .Property(kFirstColorCustom, &T::pFirstColorCustom)
            .Property(kFirstFontStyles, &T::pFirstFontStyles)
            .Property(kFirstFontStylesCustom, &T::pFirstFontStylesCustom)
            .Property(kUseCustomSecondaryColor, &T::pUseCustomSecondaryColor)
            .Property(kSecondColor, &T::pSecondColor)
            .Property(kSecondColorCustom, &T::pSecondColorCustom)
            .Property(kUseCustomSecondaryStyles, &T::pUseCustomSecondaryStyles)
            .Property(kSecondFontStyles, &T::pSecondFontStyles)
            .Property(kSecondFontStylesCustom, &T::pSecondFontStylesCustom);
    return sLayout;
}

const TFamilyLayout& ColorSetListLayout() {
    using namespace texts::ini;
    static const TFamilyLayout sLayout =
        TLayoutOf<TIni::TColorSetList>("TColorSetList").Items(kOneColorSet, OneColorSetLayout);
    return sLayout;
}

const TFamilyLayout& OneColorSchemeLayout() {
    using namespace texts::ini;
    using T = TIni::TOneColorScheme;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TOneColorScheme")
                                             .Property(kName, &T::pName)
                                             .Property(kNotes, &T::pNotes)
                                             .Property(kBackgroundColor, &T::pBackgroundColor)
                                             .Property(kActiveTabColor, &T::pActiveTabColor)
                                             .Child(kColorSetList, &T::pColorSetList, ColorSetListLayout);
    return sLayout;
}

const TFamilyLayout& ColorSchemeListLayout() {
    using namespace texts::ini;
    using T = TIni::TColorSchemeList;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TColorSchemeList")
            .Property(kDefaultIndex, &T::pDefaultIndex)
            .Property(kBackgroundCustomColors, &T::pBackgroundCustomColors)
            .Items(kOneColorScheme, OneColorSchemeLayout);
    return sLayout;
}

} // namespace

const TFamilyLayout& KTreeIniLayout() {
    using namespace texts::ini;
    using T = TKTreeIni;
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TKTreeIni", kKTreeIni)
            .Property(kIsANewlyCreatedIniObject, &T::pIsANewlyCreatedIniObject)
            .Child(kVersionInformation, &T::pVersionInformation, VersionInformationLayout, kPrimaryFile)
            .Child(kVisual_Parameters, &T::pVisual_Parameters, Visual_ParametersLayout, kPrimaryFile)
            .Child(kImageFormLocation, &T::pImageFormLocation, ImageFormLocationLayout, kPrimaryFile)
            .Child(kUsageInformation, &T::pUsageInformation, UsageInformationLayout, kPrimaryFile)
            .Child(kCustomPaths, &T::pCustomPaths, CustomPathsLayout)
            .Child(kOpenFileList, &T::pOpenFileList, OpenFileListLayout, kPrimaryFile)
            .Child(kOutlineHistoryList, &T::pOutlineHistoryList, OutlineHistoryListLayout, kPrimaryFile)
            .Child(kOpenReportList, &T::pOpenReportList, OpenReportListLayout, kPrimaryFile)
            .Child(kReportHistoryList, &T::pReportHistoryList, ReportHistoryListLayout, kPrimaryFile)
            .Child(kColorSchemeList, &T::pColorSchemeList, ColorSchemeListLayout);
    return sLayout;
}

std::unique_ptr<TKTreeIni> TKTreeIni_Load::mReadSettings(const QString& yFileName,
                                                         TSettingsReadOutcome& wOutcome) {
    struct stat st;
    if (::lstat(QFile::encodeName(yFileName).constData(), &st) != 0 && errno == ENOENT) {
        wOutcome = sroNoFile;
        return nullptr;
    }
    bool primaryRead = false;
    std::unique_ptr<TKTreeIni> ini = mXMLQuickLoad(yFileName, QString(), true, &primaryRead);
    // A document without its settings element numbers nothing: the root keeps 0.
    if (!ini || !primaryRead || ini->pPlug()->pSequenceNumber() <= 0) {
        wOutcome = sroUnusable;
        return nullptr;
    }
    wOutcome = sroRead;
    return ini;
}

QString mSetAsideUnreadable(const QString& yFileName) {
    const QByteArray from = QFile::encodeName(yFileName);
    for (int n = 1; n < 1000; ++n) {
        QString name = yFileName + QString::fromLatin1(texts::ini::kUnreadableSuffix);
        if (n > 1) name += QLatin1Char('.') + IntToText(n);
        const QByteArray to = QFile::encodeName(name);
        // A new hard link never replaces a name that exists; then the old name goes.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return name;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: a plain rename, onto a free name only.
        struct stat st;
        if (::lstat(to.constData(), &st) == 0) continue;
        return ::rename(from.constData(), to.constData()) == 0 ? name : QString();
    }
    return QString();
}

} // namespace quill

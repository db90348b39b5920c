/*
 * Maps the saved searches to the elements and attributes of their file and derives that file's
 * path. Each layout function ties stored names to the members of one class and returns a static
 * that is built on the first call and shared afterwards. gSavedSearchesLayout is the root; it
 * refers to the version and search layouts, and the search layout refers in turn to the history
 * and its texts. The save and load families in the header both take this root, so writing and
 * reading follow the same declaration.
 */
#include "search/saved_search_files.h"

#include "search/search_texts.h"

#include <QDir>
#include <QFileInfo>

namespace quill {

namespace {

using TSS = TgSavedSearches;

const TFamilyLayout& TextOfTheSearchLayout() {
    using namespace texts::search;
    using T = TSS::TTextOfTheSearch;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TTextOfTheSearch").Property(kSearchText, &T::pSearchText);
    return sLayout;
}

const TFamilyLayout& SearchHistoryLayout() {
    using namespace texts::search;
    static const TFamilyLayout sLayout =
        TLayoutOf<TSS::TSearchHistory>("TSearchHistory").Items(kTextOfTheSearch, TextOfTheSearchLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& OneSearchLayout() {
    using namespace texts::search;
    using T = TSS::TOneSearch;
    // Each entry pairs a stored name with the member that holds the value, so a member can be
    // renamed freely, while a changed name no longer matches existing files. A new stored option
    // needs an entry here besides its MakeProperty and FreeAll in TOneSearch.
    static const TFamilyLayout sLayout =
        TLayoutOf<T>("TOneSearch")
            .Property(kName, &T::pName)
            .Property(kWholeWord, &T::pWholeWord)
            .Property(kMatchCase, &T::pMatchCase)
            .Property(kWrapAround, &T::pWrapAround)
            .Property(kSearchDirectionIsDown, &T::pSearchDirectionIsDown)
            .Property(kSearchModeIsRegularExpressions, &T::pSearchModeIsRegularExpressions)
            .Property(kNodeRangeIsOnlyVisible, &T::pNodeRangeIsOnlyVisible)
            .Property(kFieldRangeIsOnlySelected, &T::pFieldRangeIsOnlySelected)
            .Property(kSearchScope, &T::pSearchScope)
            .Property(kFieldSelection, &T::pFieldSelection)
            .Property(kShortcutCode, &T::pShortcutCode)
            .Child(kSearchHistory, &T::pSearchHistory, SearchHistoryLayout, kPrimaryFile);
    return sLayout;
}

const TFamilyLayout& SVersionLayout() {
    using namespace texts::search;
    using T = TSS::TSVersion;
    static const TFamilyLayout sLayout = TLayoutOf<T>("TSVersion")
                                             .Property(kSMajorVersion, &T::pSMajorVersion)
                                             .Property(kSMinorVersion, &T::pSMinorVersion)
                                             .Property(kSReleaseNumber, &T::pSReleaseNumber)
                                             .Property(kSBuildNumber, &T::pSBuildNumber);
    return sLayout;
}

} // namespace

const TFamilyLayout& gSavedSearchesLayout() {
    using namespace texts::search;
    static const TFamilyLayout sLayout = TLayoutOf<TgSavedSearches>("TgSavedSearches", kgSavedSearches)
                                             .Child(kSVersion, &TgSavedSearches::pSVersion, SVersionLayout, kPrimaryFile)
                                             .Items(kOneSearch, OneSearchLayout, kPrimaryFile)
                                             .ListBeforeChildren();
    return sLayout;
}

QString mSavedSearchFileName(const QString& yIniFileName) {
    const QFileInfo info(yIniFileName);
    // completeBaseName drops just the part after the last dot, so "/home/a/quill.main.ini" gives
    // "/home/a/quill.main.tqSearch".
    return info.dir().filePath(info.completeBaseName() + QString::fromUtf8(texts::search::kSavedSearchExtension));
}

} // namespace quill

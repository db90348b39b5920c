/*
 * Runs the saved searches through load, save and reload. The search file's path is the settings
 * path with its extension swapped, and two searches are in place even when that file is absent or
 * unreadable. Saving returns true both when it writes and when nothing needs writing, so the tests
 * also look at the disk and at the recorded messages.
 */
#include "tests/mainwindow/main_window_fixture.h"

#include "search/saved_search_files.h"
#include "tests/support/files.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::testing;

namespace {

using SavedSearchPersistTest = MainWindowFixture;

TEST_F(SavedSearchPersistTest, StartsWithTheFixedShapeAndWritesOnlyChanges) {
    TKTreePersist* persist = form->pPersist();
    const QString ini = mPath("Quillmar.tqInit");
    const QString file = mPath("Quillmar.tqSearch");
    persist->mInitializeSavedSearches(ini, ".tqSearch");
    ASSERT_TRUE(persist->pSavedSearches());
    EXPECT_EQ(persist->pSavedSearches()->Count(), 2);
    EXPECT_EQ(persist->pLocationOfGlobalSavedSearches(), file);
    EXPECT_TRUE(persist->mSaveTheSavedSearches()); // never written: written
    ASSERT_TRUE(QFile::exists(file));

    persist->mInitializeSavedSearches(ini, ".tqSearch");
    // Removing the file makes a skipped write visible: a save that wrote anyway would bring it
    // back.
    QFile::remove(file);
    EXPECT_TRUE(persist->mSaveTheSavedSearches()); // loaded, unchanged: not written
    EXPECT_FALSE(QFile::exists(file));
    mInTransaction([&] { persist->pSavedSearches()->GetpItem(0)->pMatchCase->set_pValue(true); });
    EXPECT_TRUE(persist->mSaveTheSavedSearches());
    persist->mInitializeSavedSearches(ini, ".tqSearch");
    EXPECT_TRUE(persist->pSavedSearches()->GetpItem(0)->pMatchCase->pValue());
    EXPECT_TRUE(dialogs->mAsked.empty());
}

TEST_F(SavedSearchPersistTest, AnUnreadableFileIsKeptAsideAndTheUserTold) {
    TKTreePersist* persist = form->pPersist();
    const QString file = mPath("Quillmar.tqSearch");
    // The text must be on disk before the searches are initialised, since that call does the
    // reading and the setting aside.
    WriteFile(file, "not a saved-search file");
    persist->mInitializeSavedSearches(mPath("Quillmar.tqInit"), ".tqSearch");
    EXPECT_EQ(persist->pSavedSearches()->Count(), 2);
    EXPECT_EQ(ReadFile(file + ".unreadable"), "not a saved-search file");
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.contains("Quillmar.tqSearch.unreadable"));
    EXPECT_TRUE(persist->mSaveTheSavedSearches());
    EXPECT_EQ(ReadFile(file + ".unreadable"), "not a saved-search file");
}

TEST_F(SavedSearchPersistTest, AFailedWriteShowsItsBox) {
    TKTreePersist* persist = form->pPersist();
    persist->mInitializeSavedSearches(mPath("missing/folder/Quillmar.tqInit"), ".tqSearch");
    EXPECT_FALSE(persist->mSaveTheSavedSearches());
    // One message in all: initialising over the absent folder was silent, and only the save
    // reported.
    ASSERT_EQ(dialogs->mAsked.size(), 1u);
    EXPECT_TRUE(dialogs->mAsked[0].Text.startsWith("\"" + mPath("missing/folder/Quillmar.tqSearch") + "\" could not be saved.\n\nError:  "));
}

} // namespace

// The recently used outlines: the list the settings keep, newest first, and the
// "Recently outlines" submenu of the File menu.

#include "mainwindow/file_texts.h"
#include "mainwindow/ktree_form.h"
#include "mainwindow/path_identity.h"

#include <QFileInfo>

namespace quill {

namespace {
// A menu caption that shows the text literally.
QString Literal(const QString& yText) { return QString(yText).replace(QLatin1Char('&'), QLatin1String("&&")); }
} // namespace

std::vector<TOutlineHistoryItem>* TqKTreeForm::mOutlineHistory() const {
    return FpPersist ? FpPersist->pOutlineHistory() : nullptr;
}

void TqKTreeForm::mAddToHistoryListAsNecessary(const QString& yOutlineName, const QString& ySecondaryName) {
    std::vector<TOutlineHistoryItem>* list = mOutlineHistory();
    if (!list) return;
    std::erase_if(*list, [&](const TOutlineHistoryItem& i) { return mIsSameFile(i.fOHIPrimaryFile, yOutlineName); });
    list->insert(list->begin(), {yOutlineName, ySecondaryName});
    if (list->size() > size_t(texts::kHistoryLimit)) list->resize(size_t(texts::kHistoryLimit));
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(true);
}

void TqKTreeForm::mRemoveFromHistoryListAsIsNecessary(const QString& yOutlineName) {
    std::vector<TOutlineHistoryItem>* list = mOutlineHistory();
    if (!list) return;
    if (std::erase_if(*list, [&](const TOutlineHistoryItem& i) { return mIsSameFile(i.fOHIPrimaryFile, yOutlineName); }))
        FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(!list->empty());
}

void TqKTreeForm::mRebuildRecentOutlineFilesMenuItems() {
    vcl::TMenuItem* menu = qRecentOutlineFilesMenuItem;
    menu->Clear();
    const std::vector<TOutlineHistoryItem>* list = mOutlineHistory();
    const bool any = list && !list->empty();
    menu->set_Enabled(any);
    bool missing = false;
    if (list)
        for (const TOutlineHistoryItem& entry : *list) {
            vcl::TMenuItem* item = mAddItem(menu, Literal(entry.fOHIPrimaryFile));
            const bool exists = QFileInfo(entry.fOHIPrimaryFile).isFile();
            missing = missing || !exists;
            item->set_Enabled(exists);
            item->set_Hint(entry.fOHIPrimaryFile);
            item->set_OnClick(Method<&TqKTreeForm::mOpenThisRecentlyClosedOutlineFile>(this));
        }
    mAddItem(menu, QStringLiteral("-"));
    vcl::TMenuItem* removeMissing = mAddItem(menu, QString::fromUtf8(texts::kRemoveMissing));
    removeMissing->set_Enabled(missing);
    removeMissing->set_OnClick(Method<&TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute>(this));
    vcl::TMenuItem* clear = mAddItem(menu, QString::fromUtf8(texts::kEmptyTheList));
    clear->set_Enabled(any);
    clear->set_OnClick(Method<&TqKTreeForm::qOutlineHistoryListClearActionExecute>(this));
    FpRecentlyUsedMenuNeedsRebuilding = false;
}

void TqKTreeForm::mOpenThisRecentlyClosedOutlineFile(TObject* Sender) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
    const std::vector<TOutlineHistoryItem>* list = mOutlineHistory();
    if (!item || !list) return;
    const int index = item->MenuIndex();
    // The menu may be older than the list: the entry must still be the one shown.
    if (index < 0 || index >= int(list->size()) || Literal((*list)[size_t(index)].fOHIPrimaryFile) != item->Caption())
        return;
    const TOutlineHistoryItem entry = (*list)[size_t(index)];
    mOpenTheOutlineFiles(entry.fOHIPrimaryFile, entry.fOHISecondaryFile, true);
}

void TqKTreeForm::File1Click(TObject* Sender) {
    if (FpRecentlyUsedMenuNeedsRebuilding) mRebuildRecentOutlineFilesMenuItems();
}

void TqKTreeForm::qOutlineHistoryListClearActionExecute(TObject* Sender) {
    if (std::vector<TOutlineHistoryItem>* list = mOutlineHistory()) list->clear();
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(false);
}

void TqKTreeForm::qOutlineHistoryListRemoveMissingFilesActionExecute(TObject* Sender) {
    std::vector<TOutlineHistoryItem>* list = mOutlineHistory();
    if (!list) return;
    std::erase_if(*list, [](const TOutlineHistoryItem& i) { return !QFileInfo(i.fOHIPrimaryFile).isFile(); });
    FpRecentlyUsedMenuNeedsRebuilding = true;
    qRecentOutlineFilesMenuItem->set_Enabled(!list->empty());
}

} // namespace quill

/*
 * Builds the recent files submenu and maps a clicked item back to its list index. The files come
 * first in the menu, so an item's position equals its index; mClickedRecentFile relies on this.
 */
#include "settings/ui/recent_files_menu.h"

#include "platform/vcl/menus.h"

#include <QFileInfo>
#include <memory>

namespace quill {

namespace {

// The menu takes ownership; the returned pointer is for further setup.
vcl::TMenuItem* AddItem(vcl::TMenuItem& vMenu, const QString& yCaption) {
    auto owned = std::make_unique<vcl::TMenuItem>();
    owned->set_Caption(yCaption);
    return vMenu.Add(std::move(owned));
}

void AddItem(vcl::TMenuItem& vMenu, const QString& yCaption, const QString& yHint, bool yEnabled,
             vcl::TNotifyEvent yOnClick) {
    vcl::TMenuItem* item = AddItem(vMenu, yCaption);
    item->set_Enabled(yEnabled);
    if (!yHint.isEmpty()) item->set_Hint(yHint);
    item->set_OnClick(yOnClick);
}

} // namespace

// A single ampersand marks a shortcut letter, so "R&D.txt" becomes "R&&D.txt".
QString mLiteralCaption(const QString& yText) {
    return QString(yText).replace(QLatin1Char('&'), QLatin1String("&&"));
}

void mRebuildRecentFilesMenu(vcl::TMenuItem& vMenu, const QStringList& yPrimaryFiles,
                             const TRecentFilesMenuItems& yItems) {
    vMenu.Clear();
    const bool any = !yPrimaryFiles.isEmpty();
    vMenu.set_Enabled(any);
    bool missing = false;
    for (const QString& primary : yPrimaryFiles) {
        // A directory of that name also counts as missing.
        const bool exists = QFileInfo(primary).isFile();
        missing = missing || !exists;
        // fItemHint must be set if there are files, as calling an empty std::function throws.
        AddItem(vMenu, mLiteralCaption(primary), yItems.fItemHint(primary, exists), exists,
                yItems.fOpen);
    }
    AddItem(vMenu, QStringLiteral("-"));
    AddItem(vMenu, yItems.fRemoveMissingCaption, yItems.fRemoveMissingHint, missing,
            yItems.fRemoveMissing);
    AddItem(vMenu, yItems.fClearCaption, yItems.fClearHint, any, yItems.fClear);
}

int mClickedRecentFile(TObject* Sender, const QStringList& yPrimaryFiles) {
    auto* item = dynamic_cast<vcl::TMenuItem*>(Sender);
    if (!item) return -1;
    const int index = item->MenuIndex();
    // The caption check catches a list that changed after the menu was built.
    if (index < 0 || index >= yPrimaryFiles.size() ||
        mLiteralCaption(yPrimaryFiles[index]) != item->Caption())
        return -1;
    return index;
}

} // namespace quill

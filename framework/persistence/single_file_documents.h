#pragma once
// Documents that stand in one primary file and never name a secondary one (the settings,
// the saved searches): a read that tells a missing file from an unusable one, and the
// move that sets an unusable file aside before defaults take its place.
//
//     using TKTreeIni_Load = TSingleFileLoadFamily<TKTreeIni, KTreeIniLayout>;
//     TDocumentReadOutcome outcome = droRead;
//     std::unique_ptr<TKTreeIni> ini = TKTreeIni_Load::mReadDocument(file, outcome);
//     if (outcome == droUnusable) mSetAsideUnreadable(file);

#include "framework/links/harnesses.h"

#include <QString>
#include <memory>

namespace quill {

// What a read of a single-file document met.
enum TDocumentReadOutcome {
    droRead,     // the file was read
    droNoFile,   // there is no file of that name
    droUnusable, // a file is there, but it is no such document or holds a bad value
};

// Nothing at all stands under the name (a dangling link is something).
bool mNoFileAt(const QString& yFileName);

// The loading family of model root M, read from one primary file.
template <class M, TLayoutRef Layout> class TSingleFileLoadFamily : public TLoadFamily<M, Layout> {
public:
    // The root read from the file, or nothing with the reason. A document without the
    // root's element numbers nothing: the root keeps 0 and the file is unusable.
    static std::unique_ptr<M> mReadDocument(const QString& yFileName,
                                            TDocumentReadOutcome& wOutcome) {
        if (mNoFileAt(yFileName)) {
            wOutcome = droNoFile;
            return nullptr;
        }
        bool primaryRead = false;
        std::unique_ptr<M> root =
            TLoadFamily<M, Layout>::mXMLQuickLoad(yFileName, QString(), true, &primaryRead);
        if (!root || !primaryRead || root->pPlug()->pSequenceNumber() <= 0) {
            wOutcome = droUnusable;
            return nullptr;
        }
        wOutcome = droRead;
        return root;
    }
};

// Moves an unusable file aside as "<name>.unreadable" (".unreadable.2" and so on when that
// name is taken; never over an earlier one), bytes unchanged. The new name, or empty when
// the file could not be moved.
QString mSetAsideUnreadable(const QString& yFileName);

} // namespace quill

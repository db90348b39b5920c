// The save kill trial: "save DIR" saves an outline pair of 20,000 keys in DIR over and
// over, each round giving every key the round's title; scripts/save_kill_trial.sh kills it
// at random moments with SIGKILL and runs "check DIR", which prints one line: the round
// the primary file holds ("mixed" when its keys disagree, "none" when it does not open)
// and whether the secondary file still pairs with it ("kept") or not ("lost").

#include "framework/manager.h"
#include "framework/xml_documents.h"
#include "outline/outline_files.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kKeys = 20000;

// 20 keys at the top, 20 below each, 50 below each of those: 20,020 keys less the spare.
std::unique_ptr<TKTRoot> Build() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        int made = 0;
        for (int a = 0; a < 20 && made < kKeys; ++a, ++made) {
            TKey* top = root->pKey()->mAddItem();
            for (int b = 0; b < 20 && made < kKeys; ++b, ++made) {
                TKey* middle = top->mAddItem();
                for (int c = 0; c < 48 && made < kKeys; ++c, ++made) middle->mAddItem();
            }
        }
    });
    return root;
}

std::vector<TKey*> Keys(TKTRoot& yRoot) {
    std::vector<TKey*> keys, stack{yRoot.pKey()};
    while (!stack.empty()) {
        TKey* key = stack.back();
        stack.pop_back();
        keys.push_back(key);
        for (int i = 0; i < key->Count(); ++i) stack.push_back(key->GetpItem(i));
    }
    return keys;
}

int Save(const QString& yDir) {
    const QString primary = yDir + "/trial.tqOutline", secondary = yDir + "/trial.tqOutlineEx";
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(primary, secondary, true);
    if (!root) root = Build();
    std::vector<TKey*> keys = Keys(*root);
    int round = keys.front()->pTitle()->pValue().toInt();
    for (;;) {
        const QString title = QString::number(++round);
        mInTransaction([&] {
            for (TKey* key : keys) key->pTitle()->set_pValue(title);
        });
        const QString error = TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, primary, secondary, true);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}

int Check(const QString& yDir) {
    const QString primary = yDir + "/trial.tqOutline", secondary = yDir + "/trial.tqOutlineEx";
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(primary, QString(), true);
    QString data = "none";
    if (root) {
        const std::vector<TKey*> keys = Keys(*root);
        data = keys.front()->pTitle()->pValue();
        for (TKey* key : keys)
            if (key->pTitle()->pValue() != data) data = "mixed";
    }
    std::unique_ptr<xml::TXMLDocument> a = TVRNManager::mOpenXMLDoc(primary);
    std::unique_ptr<xml::TXMLDocument> b = TVRNManager::mOpenXMLDoc(secondary);
    const bool kept = a && b && TEC_Base::mRetrieveGUID(a->DocumentElement()) ==
                                    TEC_Base::mRetrieveGUID(b->DocumentElement());
    std::printf("%s %s\n", qPrintable(data), kept ? "kept" : "lost");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s save|check DIR\n", argv[0]);
        return 2;
    }
    auto manager = std::make_unique<TVRNManager>();
    gVRNManager = manager.get();
    const QString dir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const int rc = QByteArray(argv[1]) == "save" ? Save(dir) : Check(dir);
    gVRNManager = nullptr;
    return rc;
}

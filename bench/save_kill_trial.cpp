// The save kill trial: "save DIR" saves an outline pair of 20,000 keys in DIR over and
// over, each round writing the round's number into the root's title and into the last
// key's; scripts/save_kill_trial.sh kills it at random moments with SIGKILL and runs
// "check DIR", which prints one line: the round the primary file holds ("mixed" when the
// two titles disagree, "none" when it does not open) and whether the secondary file
// still pairs with it ("kept") or not ("lost"). The saver makes the file "ready" once it
// has read the pair, before its first round.

#include "framework/objects/manager.h"
#include "framework/persistence/xml_documents.h"
#include "outline/outline_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace quill;
using TKey = TKTRoot::TKey;

namespace {

constexpr int kKeys = 20000;

// 20 keys at the top, 20 below each, up to 50 below each of those: 20,000 keys in all
// below the top key.
std::unique_ptr<TKTRoot> Build() {
    auto root = std::make_unique<TKTRoot>();
    TLoadingBracket loading;
    mInTransaction([&] {
        int made = 0;
        for (int a = 0; a < 20 && made < kKeys; ++a, ++made) {
            TKey* top = root->pKey()->mAddItem();
            for (int b = 0; b < 20 && made < kKeys; ++b, ++made) {
                TKey* middle = top->mAddItem();
                for (int c = 0; c < 50 && made < kKeys; ++c, ++made) middle->mAddItem();
            }
        }
    });
    return root;
}

// The key the rounds write besides the root: the last one in the tree.
TKey* LastKey(TKTRoot& yRoot) {
    TKey* key = yRoot.pKey();
    while (key->Count() > 0) key = key->GetpItem(key->Count() - 1);
    return key;
}

int Save(const QString& yDir) {
    const QString primary = yDir + "/trial.tqOutline", secondary = yDir + "/trial.tqOutlineEx";
    std::unique_ptr<TKTRoot> root = TKTRoot_Load::mXMLQuickLoad(primary, secondary, true);
    if (!root) root = Build();
    TKey* last = LastKey(*root);
    int round = root->pRootTitle()->pValue().toInt();
    QFile(yDir + "/ready").open(QIODevice::WriteOnly); // the script's kill timer starts now
    for (;;) {
        const QString title = QString::number(++round);
        mInTransaction([&] {
            root->pRootTitle()->set_pValue(title);
            last->pTitle()->set_pValue(title);
        });
        const QString error = TKTRoot_Save::mXMLQuickSave(root.get(), true, true, false, primary, secondary, true);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}

xml::TXMLNode LastChild(xml::TXMLNode yNode) {
    xml::TXMLNode last;
    for (const xml::TXMLNode child : yNode.ChildNodes()) last = child;
    return last;
}

// Read from the documents directly: the check must be quick beside a save.
int Check(const QString& yDir) {
    std::unique_ptr<xml::TXMLDocument> a = TVRNManager::mOpenXMLDoc(yDir + "/trial.tqOutline");
    std::unique_ptr<xml::TXMLDocument> b = TVRNManager::mOpenXMLDoc(yDir + "/trial.tqOutlineEx");
    QString data = "none";
    if (a) {
        const xml::TXMLNode root = a->DocumentElement().FindNode("KTRoot");
        data = root.Attribute("RootTitle");
        xml::TXMLNode key = root.FindNode("Key");
        while (xml::TXMLNode next = LastChild(key.FindNode("TheList"))) key = next;
        if (data.isEmpty() || key.Attribute("Title") != data) data = "mixed";
    }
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

#pragma once
// A shown tree as one line of text: a node's text, its children in brackets; "+" marks an
// expanded node, "*" the selected one; top-level nodes are joined by ";".

#include "framework/ui/display_links.h"
#include "platform/vcl/tree_view.h"

#include <QString>
#include <QStringList>

namespace quill::testing {

inline QString TreeText(vcl::TTreeView* yTree, const vcl::TTreeNode* yNode) {
    const TEC_DLink* link = TEC_DLink::mGetDLinkFromTreeNodeC(yNode);
    QString text = QString(yNode->Expanded() && yNode->Count() ? "+" : "") +
                   (yTree->Selected() == yNode ? "*" : "") +
                   (link ? link->pNodeDisplayName() : QStringLiteral("?"));
    for (int i = 0; i < yNode->Count(); ++i)
        text += (i ? "," : "(") + TreeText(yTree, yNode->Item(i)) + (i + 1 == yNode->Count() ? ")" : "");
    return text;
}

inline QString TreeText(vcl::TTreeView* yTree) {
    QStringList tops;
    for (vcl::TTreeNode* n = yTree->Items().GetFirstNode(); n; n = n->getNextSibling()) tops << TreeText(yTree, n);
    return tops.join(';');
}

} // namespace quill::testing

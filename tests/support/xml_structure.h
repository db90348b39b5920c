#pragma once
// A document file as lines, for tests that pin a format.

#include "framework/objects/foundation.h"
#include "framework/objects/manager.h"
#include "platform/xml/xml_document.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

namespace quill::testing {

// The declaration that every document file begins with.
inline const QByteArray kDeclaration = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n";

// The element tree as lines: element name, then each attribute with its value in the
// order written. The stamps and GUIDs of a save are masked, dates are read with ".".
inline QStringList Structure(const QString& yFileName) {
    QStringList lines;
    std::unique_ptr<xml::TXMLDocument> doc = TVRNManager::mOpenXMLDoc(yFileName);
    if (!doc) return {"unreadable"};
    struct TFrame {
        xml::TXMLNode fNode;
        int fDepth;
    };
    std::vector<TFrame> stack{{doc->DocumentElement(), 0}};
    while (!stack.empty()) {
        TFrame f = stack.back();
        stack.pop_back();
        QString line = QString(f.fDepth * 2, ' ') + f.fNode.NodeName();
        for (const xml::TXMLAttribute a : f.fNode.AttributeNodes()) {
            QString value = a.Value();
            if (a.Name() == "TimeStamp" || a.Name() == "GUID") value = "*";
            if (a.Name().endsWith("Date")) value.replace(',', '.');
            line += " " + a.Name() + "=" + value;
        }
        lines << line;
        std::vector<xml::TXMLNode> children;
        for (const xml::TXMLNode child : f.fNode.ChildNodes()) children.push_back(child);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, f.fDepth + 1});
    }
    return lines;
}

// The view-state items held on an object: "name=value A|B" by file.
inline QString ViewItems(const TEX_Foundation* yObject) {
    QStringList items;
    if (const THarnessExportList* list = yObject->pHarnessExportList())
        for (int i = 0; i < list->Count(); ++i)
            items << QString("%1=%2 %3").arg(list->Items(i).pName, list->Items(i).pValue,
                                           list->Items(i).pPersistMode == pmPrimary ? "A" : "B");
    return items.join(", ");
}

} // namespace quill::testing

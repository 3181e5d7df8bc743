#pragma once

#include <QJsonArray>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace yandrel::qt {

// What a view answers synchronous reads from: the last state of its page that the page script
// reported. Replaced as a whole from the snapshot taken before each DocumentComplete; between
// snapshots the title follows title changes and the fields follow the agent's edits.
struct PageMirror {
    QString doc; // id of the document the mirror describes
    std::string url = "about:blank";
    std::string title;
    bool hasBody = true;
    QJsonArray bodyTree;                         // serialised on first read
    mutable std::optional<std::string> bodyHtml; // cache of the serialisation
    std::map<std::string, std::vector<std::string>> fields;

    static PageMirror blank(QString doc)
    {
        PageMirror m;
        m.doc = std::move(doc);
        m.bodyHtml = std::string();
        return m;
    }
};

} // namespace yandrel::qt

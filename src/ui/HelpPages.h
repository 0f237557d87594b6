// The program's help: a contents page, one topic per help context number
// and a keyword index, kept as pages in the program's resources (:/help).
#pragma once

#include <QString>
#include <QUrl>
#include <vector>

namespace kanaforge {

struct HelpTopic {
    int helpContext;
    QString title;
};

struct HelpKeyword {
    QString keyword;
    int helpContext;
};

QUrl HelpContentsUrl();
// The page of a help context number; the contents for an unknown number.
QUrl HelpTopicUrl(int helpContext);
// The topics in the order of the contents.
std::vector<HelpTopic> HelpTopics();
std::vector<HelpKeyword> HelpKeywords();
// The topic page's HTML.
QString HelpTopicHtml(int helpContext);
// The topic's heading and first paragraph, for the popup beside a control.
QString HelpTopicSummaryHtml(int helpContext);

}  // namespace kanaforge

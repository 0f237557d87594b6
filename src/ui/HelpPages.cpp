/*
 * Reads help pages and tab-separated tables from the resources and turns them into URLs, lists and
 * HTML. Topic numbers double as file names, so a number leads straight to its page. Files are read
 * afresh on each call; nothing is cached.
 */
#include "ui/HelpPages.h"

#include <QFile>
#include <QStringList>

namespace kanaforge {

namespace {

QString ResourceText(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty text, which gives empty tables and empty topic
    // HTML rather than an error.
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// QFile takes the ":/" form of a resource path, while the URLs below need "qrc:/".
QString TopicPath(int helpContext) { return QStringLiteral(":/help/%1.html").arg(helpContext); }

// Lines "text<TAB>number" of a resource table.
std::vector<std::pair<QString, int>> TableRows(const QString& path) {
    std::vector<std::pair<QString, int>> rows;
    for (const QString& line : ResourceText(path).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        // Lines without exactly two cells are skipped; a second cell that is not a number becomes
        // 0.
        if (cells.size() == 2) rows.emplace_back(cells[0].trimmed(), cells[1].trimmed().toInt());
    }
    return rows;
}

}  // namespace

QUrl HelpContentsUrl() { return QUrl(QStringLiteral("qrc:/help/contents.html")); }

QUrl HelpTopicUrl(int helpContext) {
    if (!QFile::exists(TopicPath(helpContext))) return HelpContentsUrl();
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(helpContext));
}

std::vector<HelpTopic> HelpTopics() {
    std::vector<HelpTopic> topics;
    for (const auto& [title, number] : TableRows(QStringLiteral(":/help/topics.tsv")))
        topics.push_back({number, title});
    return topics;
}

std::vector<HelpKeyword> HelpKeywords() {
    std::vector<HelpKeyword> keywords;
    for (const auto& [keyword, number] : TableRows(QStringLiteral(":/help/keywords.tsv")))
        keywords.push_back({keyword, number});
    return keywords;
}

QString HelpTopicHtml(int helpContext) { return ResourceText(TopicPath(helpContext)); }

QString HelpTopicSummaryHtml(int helpContext) {
    QString page = HelpTopicHtml(helpContext);
    const qsizetype heading = page.indexOf(QStringLiteral("<h2>"));
    const qsizetype paragraphEnd = page.indexOf(QStringLiteral("</p>"), heading);
    if (heading < 0 || paragraphEnd < 0) return page;
    // The 4 is the length of "</p>": with the heading at 10 and the closing tag at 50, 44
    // characters are taken, up to and including the tag.
    return page.mid(heading, paragraphEnd + 4 - heading) +
           QStringLiteral("<p><i>詳しくは「ﾍﾙﾌﾟ」→「目次」をご覧ください。</i></p>");
}

}  // namespace kanaforge

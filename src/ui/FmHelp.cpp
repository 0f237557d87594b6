/*
 * Shows help pages beside two lists that lead to them, the contents and a keyword index with a
 * filter. Each list item carries its help context number under Qt::UserRole, and choosing an item
 * passes that number to ShowTopic, which loads the page and brings the window forward. The number
 * 0 stands for the contents page. No field records the current topic; CurrentTopic works it out
 * from the address of the page.
 */
#include "ui/FmHelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/Fonts.h"
#include "ui/HelpPages.h"
#include "ui/Pictures.h"

namespace kanaforge {

TFormHelp::TFormHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    InitProgramResources();
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("Kanaforge ヘルプ"));
    setWindowIcon(ProgramIcon());
    setFont(PixelFont(PGothicFamily(), 13));
    resize(720, 480);

    Tabs = new QTabWidget;
    Tabs->setObjectName(QStringLiteral("Tabs"));
    TopicList = new QListWidget;
    TopicList->setObjectName(QStringLiteral("TopicList"));
    Tabs->addTab(TopicList, QStringLiteral("目次"));

    auto* index = new QWidget;
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    indexLayout->addWidget(new QLabel(QStringLiteral("キーワードを入力してください:")));
    KeywordFilter = new QLineEdit;
    KeywordFilter->setObjectName(QStringLiteral("KeywordFilter"));
    KeywordFilter->setClearButtonEnabled(true);
    indexLayout->addWidget(KeywordFilter);
    KeywordList = new QListWidget;
    KeywordList->setObjectName(QStringLiteral("KeywordList"));
    indexLayout->addWidget(KeywordList);
    Tabs->addTab(index, QStringLiteral("キーワード"));

    Page = new QTextBrowser;
    Page->setObjectName(QStringLiteral("Page"));
    Page->setOpenExternalLinks(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(Tabs);
    splitter->addWidget(Page);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 500});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    FillTopics();
    FillKeywords(QString());
    const auto showItemTopic = [this](QListWidgetItem* item) {
        ShowTopic(item->data(Qt::UserRole).toInt());
    };
    // Clicks and keyboard activation both open a topic. Where a click also activates the item,
    // ShowTopic runs twice with the same number and ends on the same page.
    for (QListWidget* list : {TopicList, KeywordList}) {
        connect(list, &QListWidget::itemActivated, this, showItemTopic);
        connect(list, &QListWidget::itemClicked, this, showItemTopic);
    }
    // textChanged also fires when the program changes the text, so the clear call in ShowIndex
    // brings the full list back.
    connect(KeywordFilter, &QLineEdit::textChanged, this, &TFormHelp::FillKeywords);
    connect(KeywordFilter, &QLineEdit::returnPressed, this, [this] {
        // Enter opens the first match, and does nothing when the filter leaves no keyword.
        if (KeywordList->count() > 0) ShowTopic(KeywordList->item(0)->data(Qt::UserRole).toInt());
    });
    // Set directly, since ShowContents would also show the window while it is being built.
    Page->setSource(HelpContentsUrl());
}

void TFormHelp::FillTopics() {
    auto* contents = new QListWidgetItem(QStringLiteral("目次"), TopicList);
    contents->setData(Qt::UserRole, 0);
    for (const HelpTopic& topic : HelpTopics()) {
        auto* item = new QListWidgetItem(topic.title, TopicList);
        item->setData(Qt::UserRole, topic.helpContext);
    }
}

// Keeps the keywords that contain the trimmed filter anywhere, whatever the case: " ab " finds
// "Cable". An empty filter is contained in every keyword and so lists them all.
void TFormHelp::FillKeywords(const QString& filter) {
    KeywordList->clear();
    for (const HelpKeyword& entry : HelpKeywords()) {
        if (!entry.keyword.contains(filter.trimmed(), Qt::CaseInsensitive)) continue;
        auto* item = new QListWidgetItem(entry.keyword, KeywordList);
        item->setData(Qt::UserRole, entry.helpContext);
    }
}

void TFormHelp::Present() {
    show();
    raise();
    activateWindow();
}

void TFormHelp::ShowContents() {
    Tabs->setCurrentIndex(0);
    Page->setSource(HelpContentsUrl());
    Present();
}

void TFormHelp::ShowIndex() {
    Tabs->setCurrentIndex(1);
    KeywordFilter->clear();
    Present();
    KeywordFilter->setFocus();
}

void TFormHelp::ShowTopic(int helpContext) {
    Page->setSource(helpContext == 0 ? HelpContentsUrl() : HelpTopicUrl(helpContext));
    Present();
}

// Takes the file name up to its first dot as the number: "12.html" gives 12. Text that is not a
// number makes toInt return 0, which means the contents, so topic pages must be named by their
// context number.
int TFormHelp::CurrentTopic() const {
    const QString name = Page->source().fileName();
    return name.section(u'.', 0, 0).toInt();
}

}  // namespace kanaforge

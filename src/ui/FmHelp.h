// FormHelp: the help window, with the contents and the keyword index beside
// the page being read.
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace kanaforge {

class TFormHelp : public QWidget {
    Q_OBJECT
public:
    explicit TFormHelp(QWidget* parent = nullptr);

    void ShowContents();
    void ShowIndex();
    void ShowTopic(int helpContext);
    // The help context number of the page on show; 0 for the contents.
    int CurrentTopic() const;

private:
    void FillTopics();
    void FillKeywords(const QString& filter);
    void Present();

    // Object names as here.
    QTabWidget* Tabs = nullptr;
    QListWidget* TopicList = nullptr;
    QLineEdit* KeywordFilter = nullptr;
    QListWidget* KeywordList = nullptr;
    QTextBrowser* Page = nullptr;
};

}  // namespace kanaforge

// A list box of Shift-JIS entries. Each item keeps its exact bytes (Qt's
// UserRole) and shows them decoded. A sorted box keeps its entries in
// ascending kanaforge::CompareWords order, the one collation of the program
// (never Qt's own sorting), and may hold equal entries side by side.
#pragma once

#include <QListWidget>
#include <QScopeGuard>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kanaforge {

class SjisListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SjisListBox(bool sorted, QWidget* parent = nullptr);

    bool Sorted() const { return sorted_; }
    int Count() const { return count(); }
    std::string Bytes(int row) const;
    std::vector<std::string> Entries() const;

    // Replaces every entry; a sorted box sorts them (equal entries stay).
    void SetEntries(const std::vector<std::string>& entries);
    // Inserts after the entries that compare less or equal; returns the row.
    // Only for a sorted box.
    int AddSorted(std::string_view bytes);
    // Appends as the last entry; returns the row. Only for an unsorted box.
    int Append(std::string_view bytes);
    // The first entry equal under CompareWords, or -1.
    int IndexOf(std::string_view bytes) const;
    void DeleteRow(int row);

    // The selected entries as lines of text, or every entry when none is
    // selected.
    QString CopyText() const;

    // The selected row, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int row);

    // Shows the control at once, before the command goes on.
    void RepaintNow();
    // Every item this many pixels high, the text drawn in the font's
    // em box.
    void SetItemHeight(int pixels);

    // The tooltip of one entry.
    void SetItemToolTip(int row, const QString& text);

    // A text drawn after each entry (its romaji), or none when empty.
    using Annotation = std::function<QString(std::string_view bytes)>;
    void SetAnnotation(Annotation annotation);
    // The text drawn after the entry at row; empty without an annotation.
    QString AnnotationOf(int row) const;

signals:
    // A mouse click in the list, after the selection has followed it. The
    // second click of a double click gives DblClick instead.
    void Click();
    void DblClick();
    // Enter, Return, Space, Delete or F2 pressed in the list, after the
    // current entry has been selected; key is the Qt::Key.
    void KeyPressed(int key);
    // Ctrl+C, or 「コピー」 from the context menu.
    void CopyRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QListWidgetItem* MakeItem(std::string_view bytes) const;

    bool sorted_;
    Annotation annotation_;
    bool endingDoubleClick_ = false;  // the next release ends a double click
};

// Holds back the repainting of a list box until the returned guard goes out
// of scope: the update bracket around a bulk change.
[[nodiscard]] inline auto HoldRepaints(QListWidget& list) {
    const bool wasEnabled = list.updatesEnabled();
    list.setUpdatesEnabled(false);
    return qScopeGuard([&list, wasEnabled] { list.setUpdatesEnabled(wasEnabled); });
}

}  // namespace kanaforge

// Undo and redo of the extraction list. Each change is kept as the list
// before and after it (entries, selected row, selection file name), so that
// undo and redo put back exactly what the user saw, whatever the command was.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <string>
#include <vector>

namespace kanaforge {

struct ListSelectState {
    std::vector<std::string> entries;
    int itemIndex = -1;  // the selected row, -1 for none
    QString selectFileName;

    bool operator==(const ListSelectState&) const = default;
};

// One change of the extraction list that has already been made: the first
// redo(), which QUndoStack::push calls, does nothing.
class ListSelectChange final : public QUndoCommand {
public:
    using Apply = std::function<void(const ListSelectState&)>;

    ListSelectChange(const QString& text, ListSelectState before, ListSelectState after,
                     Apply apply);

    void undo() override;
    void redo() override;

private:
    ListSelectState before_;
    ListSelectState after_;
    Apply apply_;
    bool applied_ = true;
};

}  // namespace kanaforge

/*
 * Each command passes a whole stored state to the apply_ callback. applied_ records which state is
 * in place, so redo() acts only after an undo().
 */
#include "ui/ListUndo.h"

#include <utility>

namespace kanaforge {

ListSelectChange::ListSelectChange(const QString& text, ListSelectState before,
                                   ListSelectState after, Apply apply)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      apply_(std::move(apply)) {}

void ListSelectChange::undo() {
    apply_(before_);
    applied_ = false;
}

void ListSelectChange::redo() {
    if (applied_) return;
    apply_(after_);
    applied_ = true;
}

}  // namespace kanaforge

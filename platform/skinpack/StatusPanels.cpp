/*
 * Owns the panels in order and passes every change, its own or a panel's, to one callback.
 */
#include "platform/skinpack/StatusPanels.h"

#include <string>

TStatusPanel& TStatusPanels::Item(int index) {
  // Reuses the const overload's range check; casting const away is sound because this object is
  // not const here.
  return const_cast<TStatusPanel&>(static_cast<const TStatusPanels&>(*this).Item(index));
}

const TStatusPanel& TStatusPanels::Item(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return *panels_[static_cast<size_t>(index)];
}

TStatusPanel& TStatusPanels::Add() {
  // The panel's callback keeps this collection's address, so the collection must not move while it
  // holds panels.
  panels_.push_back(std::make_unique<TStatusPanel>([this] { Changed(); }));
  Changed();
  return *panels_.back();
}

void TStatusPanels::Clear() {
  if (panels_.empty()) return;
  panels_.clear();
  Changed();
}

void TStatusPanels::Changed() {
  if (changed_) changed_();
}

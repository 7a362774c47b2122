// TStatusPanels: the ordered panel collection of a status bar. Panels are owned by the
// collection; an index outside it raises EListError "List index out of bounds (<index>)".
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/skinpack/StatusPanel.h"
#include "platform/system/Exceptions.h"

class TStatusPanels {
 public:
  // changed is called after every change of the collection or of one of its panels.
  explicit TStatusPanels(std::function<void()> changed) : changed_(std::move(changed)) {}

  int Count() const { return static_cast<int>(panels_.size()); }
  TStatusPanel& Item(int index);
  const TStatusPanel& Item(int index) const;
  TStatusPanel& operator[](int index) { return Item(index); }
  const TStatusPanel& operator[](int index) const { return Item(index); }
  TStatusPanel& Add();
  void Clear();

 private:
  void Changed();

  std::function<void()> changed_;
  std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

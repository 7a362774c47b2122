// TsThirdPartyLists: the skin manager's ThirdParty settings, 18 lists of class names of the
// class library's standard controls that skinned forms take over through adapters. Each is
// stored as one text, the names joined by line breaks. Finish() (end of loading) puts the
// default into every empty list and splits every list at its line breaks.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Classes.h"

class TsThirdPartyLists : public TPersistent {
 public:
  static constexpr size_t kCount = 18;
  // The stored names of the lists, in stored order ("ThirdEdits", ..., "ThirdSpeedButton").
  static const std::array<std::string_view, kCount>& ListNames();
  // The default text of each list.
  static const std::array<std::string_view, kCount>& Defaults();

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  const std::string& Text(size_t list) const { return texts_[list]; }
  void SetText(size_t list, std::string text) { texts_[list] = std::move(text); }
  void Finish();
  // The class names of a list, once Finish() has run.
  const std::vector<std::string>& Names(size_t list) const { return names_[list]; }
  // The list of that stored name ("ThirdEdits"; letter case ignored); kCount if none.
  static size_t IndexOf(std::string_view listName);

 private:
  std::array<std::string, kCount> texts_;
  std::array<std::vector<std::string>, kCount> names_;
};

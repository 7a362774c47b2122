/*
 * Keeps a fixed set of class name lists, first as raw texts and then split into names. Loading or
 * SetText fills only the texts; Finish must run afterwards to apply defaults and rebuild the
 * names. One index ties together the stored names, the defaults, the texts and the split lists.
 */
#include "platform/skinpack/ThirdPartyLists.h"

#include "platform/classes/Reader.h"
#include "platform/skin/AsciiText.h"

const std::array<std::string_view, TsThirdPartyLists::kCount>& TsThirdPartyLists::ListNames() {
  // The position here is the list's index everywhere else, so a change of order must be made in
  // Defaults() too.
  static constexpr std::array<std::string_view, kCount> names = {
      "ThirdEdits",      "ThirdButtons",     "ThirdBitBtns",    "ThirdCheckBoxes",
      "ThirdGroupBoxes", "ThirdListViews",   "ThirdPanels",     "ThirdGrids",
      "ThirdTreeViews",  "ThirdComboBoxes",  "ThirdWWEdits",    "ThirdVirtualTrees",
      "ThirdGridEh",     "ThirdPageControl", "ThirdTabControl", "ThirdToolBar",
      "ThirdStatusBar",  "ThirdSpeedButton",
  };
  return names;
}

const std::array<std::string_view, TsThirdPartyLists::kCount>& TsThirdPartyLists::Defaults() {
  // A default of one space is not an empty text: Finish splits it into a single name made of that
  // space.
  static constexpr std::array<std::string_view, kCount> defaults = {
      "TEdit\r\nTMemo\r\nTMaskEdit\r\nTLabeledEdit\r\nTHotKey\r\nTListBox\r\nTCheckListBox\r\n"
      "TRichEdit\r\nTDateTimePicker",
      "TButton",
      "TBitBtn",
      "TCheckBox\r\nTRadioButton\r\nTGroupButton",
      "TGroupBox\r\nTRadioGroup",
      "TListView",
      "TPanel",
      "TStringGrid\r\nTDrawGrid",
      "TTreeView",
      "TComboBox\r\nTColorBox",
      " ",
      " ",
      " ",
      "TPageControl",
      "TTabControl",
      "TToolBar",
      "TStatusBar",
      "TSpeedButton",
  };
  return defaults;
}

// The result kCount lies one past the last list, so callers must test for it before using it as an
// index.
size_t TsThirdPartyLists::IndexOf(std::string_view listName) {
  const auto& names = ListNames();
  for (size_t i = 0; i < kCount; ++i) {
    if (ascii::EqualNoCase(names[i], listName)) return i;
  }
  return kCount;
}

const TClassInfo& TsThirdPartyLists::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassInfo c;
    c.className = "TsThirdPartyLists";
    for (size_t i = 0; i < kCount; ++i) {
      // The setter captures i by value, as it runs long after the loop has ended. It stores the
      // text unsplit.
      c.properties.push_back({std::string(ListNames()[i]),
                              [i](TPersistent& instance, TReader& reader) {
                                static_cast<TsThirdPartyLists&>(instance).texts_[i] =
                                    reader.ReadString();
                              },
                              {}});
    }
    return c;
  }();
  return info;
}

// May run again after a SetText, since each list of names is cleared before it is refilled.
void TsThirdPartyLists::Finish() {
  for (size_t i = 0; i < kCount; ++i) {
    if (texts_[i].empty()) texts_[i] = Defaults()[i];
    std::vector<std::string>& names = names_[i];
    names.clear();
    const std::string& text = texts_[i];
    size_t pos = 0;
    for (;;) {
      size_t end = text.find_first_of("\r\n", pos);
      names.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
      if (end == std::string::npos) break;
      // A CR LF pair counts as one break, a lone CR or LF as one too. In "TEdit\r\nTMemo" the
      // first break is at 5, so the next name starts at 7. Two breaks in a row leave an empty name
      // between them.
      pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
      if (pos == text.size()) break;  // a final line break adds no empty name
    }
  }
}

// The operations the filter command needs from whoever runs it: the main window, a test host
// or the benchmark driver. Texts are 8-bit in the system code page.
#pragma once

#include <cstdint>
#include <string>

class FilterHost {
 public:
  virtual ~FilterHost() = default;

  // The path box's current text, exactly as it stands.
  virtual std::string ReadPath() = 0;
  // True exactly when a file (not a folder) exists at that exact path; false for "".
  virtual bool FileExists(const std::string& path) = 0;
  // A modal box with the caption, the text, one OK button and no icon.
  virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
  // Dispatches every pending message; a quit found there is only recorded.
  virtual void ProcessMessages() = 0;
  // Milliseconds since the system started, wrapping at 2^32.
  virtual uint32_t TickCount() = 0;
  virtual void SetSaveFilter(const std::string& filter) = 0;
  // True when the user confirmed a name.
  virtual bool ExecuteSaveDialog() = 0;
  virtual std::string SaveFileName() = 0;
  virtual void SetSaveFileName(const std::string& name) = 0;
  // Sets the text of the status bar's first panel.
  virtual void SetReport(const std::string& text) = 0;
};

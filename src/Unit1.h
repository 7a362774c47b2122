// The main window: the layout resource TFORM1 read into TForm1, whose registered fields are
// its nine components and whose registered handlers are the three commands. The window is
// the filter command's host.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/skinpack/Button.h"
#include "platform/skinpack/Edit.h"
#include "platform/skinpack/Label.h"
#include "platform/skinpack/SkinManager.h"
#include "platform/skinpack/StatusBar.h"
#include "src/FilterHost.h"

class TForm1 : public TForm, public FilterHost {
 public:
  // Builds the window from TFORM1; raises EResNotFound when the program has no such
  // resource, EReadError when it cannot be read.
  explicit TForm1(TComponent* owner);
  const TClassInfo& ClassInfo() const override;

  TsLabel* sLabel1 = nullptr;
  TsEdit* sEdit1 = nullptr;
  TsButton* sButton1 = nullptr;
  TsButton* sButton2 = nullptr;
  TsButton* sButton3 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TSaveDialog* SaveDialog1 = nullptr;
  TsStatusBar* sStatusBar1 = nullptr;
  TsSkinManager* sSkinManager1 = nullptr;

  void sButton1Click(TObject* sender);
  void sButton2Click(TObject* sender);
  void sButton3Click(TObject* sender);

  TNotifyEvent MethodAddress(const std::string& name) override;
  bool SetField(const std::string& name, TComponent* component) override;
  std::vector<std::string> FieldNames() const override;

  // FilterHost
  std::string ReadPath() override;
  bool FileExists(const std::string& path) override;
  void ShowMessage(const std::string& text, const std::string& caption) override;
  void ProcessMessages() override;
  uint32_t TickCount() override;
  void SetSaveFilter(const std::string& filter) override;
  bool ExecuteSaveDialog() override;
  std::string SaveFileName() override;
  void SetSaveFileName(const std::string& name) override;
  void SetReport(const std::string& text) override;
};

extern TForm1* Form1;

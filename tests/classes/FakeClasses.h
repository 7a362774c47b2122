// Small registered classes for reading form streams in tests: a control with values of every
// kind, a nested font, a collection of items, a failing setter and an event; and a root form
// with two registered fields and one registered handler, which logs ReadState and Loaded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/Classes.h"

class FakeFont : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  int height = 0;
  std::string name;
  std::vector<std::string> style;
};

class FakeItem : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  std::string text;
  int width = 0;
  std::vector<uint8_t> data;
};

class FakeForm;

class FakeControl : public TComponent {
 public:
  explicit FakeControl(TComponent* owner) : TComponent(owner) {}
  const TClassInfo& ClassInfo() const override;
  void SetParentComponent(TComponent* parent) override { parent_ = parent; }
  void Loaded() override;

  TComponent* parent_ = nullptr;
  int left = 0;
  int64_t tag = 0;
  double ratio = 0;
  bool enabled = true;
  std::string caption;
  std::string color;  // an identifier, or a number as decimal text
  std::vector<std::string> style;
  std::vector<std::string> lines;
  std::string skin;
  FakeFont font;
  std::vector<std::unique_ptr<FakeItem>> items;
  TNotifyEvent onClick;
  bool loadingWhileRead = false;
};

class FakeForm : public FakeControl {
 public:
  FakeForm() : FakeControl(nullptr) {}
  ~FakeForm() override { DestroyComponents(); }
  const TClassInfo& ClassInfo() const override;
  void ReadState(TReader& reader) override;
  TNotifyEvent MethodAddress(const std::string& name) override;
  bool SetField(const std::string& name, TComponent* component) override;
  std::vector<std::string> FieldNames() const override { return {"Edit1", "Button1"}; }

  FakeControl* Edit1 = nullptr;
  FakeControl* Button1 = nullptr;
  std::vector<std::string> log;  // "ReadState <n components>", "Loaded <name>"
  std::vector<TObject*> clicks;  // senders of Button1Click
};

// Registers TFakeControl (and TFakeForm, which is never created by name); idempotent.
void RegisterFakeClasses();

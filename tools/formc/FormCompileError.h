// A fault in a layout text: what is wrong and where (1-based line and column).
#pragma once

#include <stdexcept>
#include <string>

class FormCompileError : public std::runtime_error {
 public:
  FormCompileError(int line, int column, const std::string& message)
      : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + message),
        line_(line),
        column_(column) {}
  int Line() const { return line_; }
  int Column() const { return column_; }

 private:
  int line_;
  int column_;
};

// The layer's exception hierarchy. Every error the system raises or catches is one of these;
// each carries its message as 8-bit text in the system code page.
#pragma once

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
 public:
  // Kept out of line so that the return address it notes lies in the code that raised it.
  [[gnu::noinline]] explicit Exception(std::string message)
      : message_(std::move(message)), raiseAddress_(__builtin_return_address(0)) {}
  const std::string& Message() const { return message_; }
  // Where the exception was made (a return address in the raising code), for the reports of
  // failures at start-up, which name the module and the address.
  const void* RaiseAddress() const { return raiseAddress_; }
  const char* what() const noexcept override { return message_.c_str(); }
  // The class name as the default error box and the start-up report name it.
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
  const void* raiseAddress_;
};

#define VARNOQ_EXCEPTION(Name, Base)                         \
  class Name : public Base {                                 \
   public:                                                   \
    using Base::Base;                                        \
    const char* ClassName() const override { return #Name; } \
  }

// Silent exception: the application's exception handling drops it without a report.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  using Exception::Exception;
  const char* ClassName() const override { return "EAbort"; }
};

VARNOQ_EXCEPTION(EOutOfMemory, Exception);
VARNOQ_EXCEPTION(EStreamError, Exception);
VARNOQ_EXCEPTION(EFileStreamError, EStreamError);
VARNOQ_EXCEPTION(EFOpenError, EFileStreamError);
VARNOQ_EXCEPTION(EFCreateError, EFileStreamError);
VARNOQ_EXCEPTION(EReadError, EStreamError);
VARNOQ_EXCEPTION(EWriteError, EStreamError);
VARNOQ_EXCEPTION(EFilerError, EStreamError);
VARNOQ_EXCEPTION(EClassNotFound, EFilerError);
VARNOQ_EXCEPTION(EMethodNotFound, EFilerError);
VARNOQ_EXCEPTION(EInvalidImage, EFilerError);
VARNOQ_EXCEPTION(EListError, Exception);
VARNOQ_EXCEPTION(EStringListError, Exception);
VARNOQ_EXCEPTION(EResNotFound, Exception);
VARNOQ_EXCEPTION(EConvertError, Exception);
VARNOQ_EXCEPTION(EInOutError, Exception);
// A file or text beyond the 32-bit sizes of the line list.
VARNOQ_EXCEPTION(EFileTooLarge, Exception);
// Packed skin data that cannot be unpacked.
VARNOQ_EXCEPTION(ESkinDataError, Exception);

#undef VARNOQ_EXCEPTION

/*
 * Builds a component tree from a binary form stream. ReadRootComponent checks the header against
 * the caller's root and calls its ReadState, which by default comes back to ReadData; that reads
 * the properties and then the children through ReadComponent, which recurses through each child's
 * ReadState. All of them advance the shared cursor pos_. The current component name, item prefix
 * and property path are kept alongside, so that a failure deep in the stream is reported with its
 * place. Loaded is called only after the whole tree has been read and the root's registered fields
 * are filled.
 */
#include "platform/classes/Reader.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/system/CodePage.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Resources.h"

namespace {

constexpr const char* kStreamReadError = "Stream read error";
constexpr const char* kInvalidValue = "Invalid property value";
constexpr const char* kInvalidStream = "Invalid stream format";

// Nesting of components, lists and collections; far beyond any layout, low enough that a
// corrupted stream cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// A read error that already names its component and property; enclosing levels let it pass.
class PlacedReadError : public EReadError {
 public:
  using EReadError::EReadError;
};

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A letter or underscore, then letters, digits or underscores: "sEdit1" passes, "1Edit" and "a.b"
// do not.
bool IsValidIdent(const std::string& name) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = name[i];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Restores a variable when the scope ends, on every path.
template <typename T>
class Restore {
 public:
  // The new value arrives as a finished copy before the old one is moved out, so it may be
  // computed from the variable itself, as in depth_ + 1.
  Restore(T& variable, T value) : variable_(variable), saved_(std::move(variable)) {
    variable_ = std::move(value);
  }
  ~Restore() { variable_ = std::move(saved_); }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& variable_;
  T saved_;
};

// The 80-bit x87 format: 64-bit mantissa with an explicit integer bit, 15-bit biased exponent.
double ExtendedToDouble(std::span<const uint8_t> bytes) {
  uint64_t mantissa = 0;
  // The mantissa is stored little-endian, so it is gathered from byte 7 down to byte 0; bytes 8
  // and 9 hold the sign and exponent.
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  unsigned signExponent = bytes[8] | (bytes[9] << 8);
  int exponent = signExponent & 0x7FFF;
  bool negative = (signExponent & 0x8000) != 0;
  double value;
  if (exponent == 0x7FFF) {
    // The shift drops the explicit integer bit; what remains is the fraction, zero for infinity
    // and nonzero for a NaN.
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                 : std::numeric_limits<double>::quiet_NaN();
  } else if (exponent == 0 && mantissa == 0) {
    value = 0.0;
  } else {
    // The mantissa is taken as a whole number, hence the extra 63 beside the bias. For 1.0 it is
    // 2^63 with exponent 16383, giving 2^63 * 2^-63. A stored exponent of 0 marks a denormal,
    // which scales like exponent 1.
    value = std::ldexp(static_cast<double>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  }
  return negative ? -value : value;
}

}  // namespace

TReader::TReader(std::span<const uint8_t> stream, TComponent* root)
    : stream_(stream), root_(root) {}

TComponent* TReader::Root() const { return root_; }

// Call this only from inside a catch block: the bare throw picks up the exception being handled in
// order to sort it by type. The innermost caller sets the place, since a PlacedReadError passes
// through unchanged. A bad Height in sEdit1's Font ends as "Error reading sEdit1.Font.Height:
// Invalid property value".
void TReader::RaiseAt(const std::string& component, const std::string& property) const {
  std::string cause;
  try {
    throw;
  } catch (const PlacedReadError&) {
    throw;
  } catch (const Exception& e) {
    cause = e.Message();
  } catch (const std::bad_alloc&) {
    cause = "Out of memory";
  } catch (const std::exception& e) {
    cause = e.what();
  }
  std::string place = component;
  if (!property.empty()) place += "." + property;
  throw PlacedReadError("Error reading " + place + ": " + cause);
}

// ---- The stream's bytes. A cut anywhere is a "Stream read error".

uint8_t TReader::PeekByte() {
  if (pos_ >= stream_.size()) throw EReadError(kStreamReadError);
  return stream_[pos_];
}

uint8_t TReader::ReadByte() {
  uint8_t b = PeekByte();
  ++pos_;
  return b;
}

std::span<const uint8_t> TReader::ReadBytes(size_t count) {
  // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + count could for a
  // huge count. The result is a view into the stream, not a copy.
  if (count > stream_.size() - pos_) throw EReadError(kStreamReadError);
  std::span<const uint8_t> bytes = stream_.subspan(pos_, count);
  pos_ += count;
  return bytes;
}

uint32_t TReader::ReadUInt32() {
  std::span<const uint8_t> b = ReadBytes(4);
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

uint64_t TReader::ReadUInt64() {
  // The low half must be read in a statement of its own: within one expression the order of the
  // two reads would not be fixed.
  uint64_t low = ReadUInt32();
  return low | (uint64_t{ReadUInt32()} << 32);
}

std::string TReader::ReadShortString() {
  size_t length = ReadByte();
  std::span<const uint8_t> bytes = ReadBytes(length);
  return std::string(bytes.begin(), bytes.end());
}

TValueType TReader::ReadValueType() {
  uint8_t b = ReadByte();
  if (b > kLastValueType) throw EReadError(kInvalidValue);
  return static_cast<TValueType>(b);
}

void TReader::ExpectValue(TValueType type) {
  if (ReadValueType() != type) throw EReadError(kInvalidValue);
}

void TReader::CheckName(const std::string& name) const {
  // An empty name is allowed; it marks an unnamed component.
  if (!name.empty() && !IsValidIdent(name)) {
    throw EReadError("'" + name + "' is not a valid component name");
  }
}

// ---- Values.

TValueType TReader::NextValue() {
  uint8_t b = PeekByte();
  if (b > kLastValueType) throw EReadError(kInvalidValue);
  return static_cast<TValueType>(b);
}

// Accepts each integer width and extends the sign, so a vaInt8 byte of 0xFF gives -1.
int64_t TReader::ReadInt64() {
  switch (ReadValueType()) {
    case TValueType::vaInt8:
      return static_cast<int8_t>(ReadByte());
    case TValueType::vaInt16: {
      std::span<const uint8_t> b = ReadBytes(2);
      return static_cast<int16_t>(b[0] | (b[1] << 8));
    }
    case TValueType::vaInt32:
      return static_cast<int32_t>(ReadUInt32());
    case TValueType::vaInt64:
      return static_cast<int64_t>(ReadUInt64());
    default:
      throw EReadError(kInvalidValue);
  }
}

int32_t TReader::ReadInteger() {
  int64_t value = ReadInt64();
  // Only a vaInt64 value can fall outside this range; it is refused, not cut down.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    throw EReadError(kInvalidValue);
  }
  return static_cast<int32_t>(value);
}

double TReader::ReadFloat() {
  // The type is only peeked at, because the default case leaves it for ReadInt64 to consume. That
  // is how a whole number stored as an integer is accepted for a float property.
  switch (NextValue()) {
    case TValueType::vaExtended:
      ReadByte();
      return ExtendedToDouble(ReadBytes(10));
    case TValueType::vaSingle:
      ReadByte();
      return std::bit_cast<float>(ReadUInt32());
    case TValueType::vaDate:
      ReadByte();
      return std::bit_cast<double>(ReadUInt64());
    case TValueType::vaCurrency:
      ReadByte();
      // Currency counts ten-thousandths: a stored 12345 reads as 1.2345.
      return static_cast<double>(static_cast<int64_t>(ReadUInt64())) / 10000.0;
    default:
      return static_cast<double>(ReadInt64());
  }
}

bool TReader::ReadBoolean() {
  switch (ReadValueType()) {
    case TValueType::vaTrue:
      return true;
    case TValueType::vaFalse:
      return false;
    default:
      throw EReadError(kInvalidValue);
  }
}

std::string TReader::ReadString() {
  switch (ReadValueType()) {
    case TValueType::vaString:
      return ReadShortString();
    case TValueType::vaLString: {
      std::span<const uint8_t> bytes = ReadBytes(ReadUInt32());
      return std::string(bytes.begin(), bytes.end());
    }
    case TValueType::vaWString: {
      uint32_t count = ReadUInt32();
      // Checked in units before the string is allocated, so a corrupt count cannot ask for
      // gigabytes. With 5 bytes left, a count of 2 passes this test and 3 fails.
      if (count > (stream_.size() - pos_) / 2) throw EReadError(kStreamReadError);
      std::span<const uint8_t> bytes = ReadBytes(size_t{count} * 2);
      std::u16string text(count, u'\0');
      for (size_t i = 0; i < count; ++i) {
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      }
      return codepage::FromUtf16(text, codepage::SystemCodePage());
    }
    case TValueType::vaUTF8String: {
      std::span<const uint8_t> bytes = ReadBytes(ReadUInt32());
      std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      return codepage::FromUtf16(codepage::ToUtf16(utf8, codepage::kUtf8),
                                 codepage::SystemCodePage());
    }
    default:
      throw EReadError(kInvalidValue);
  }
}

std::string TReader::ReadIdent() {
  switch (ReadValueType()) {
    case TValueType::vaIdent:
      return ReadShortString();
    case TValueType::vaFalse:
      return "False";
    case TValueType::vaTrue:
      return "True";
    case TValueType::vaNil:
      return "nil";
    case TValueType::vaNull:
      return "Null";
    default:
      throw EReadError(kInvalidValue);
  }
}

std::vector<std::string> TReader::ReadSet() {
  ExpectValue(TValueType::vaSet);
  std::vector<std::string> elements;
  for (;;) {
    std::string element = ReadShortString();
    // A zero length byte is an empty string, which closes the set.
    if (element.empty()) return elements;
    elements.push_back(std::move(element));
  }
}

std::vector<uint8_t> TReader::ReadBinary() {
  ExpectValue(TValueType::vaBinary);
  std::span<const uint8_t> bytes = ReadBytes(ReadUInt32());
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void TReader::ReadListBegin() { ExpectValue(TValueType::vaList); }

// Only looks at the byte; ReadListEnd has to be called to consume it.
bool TReader::EndOfList() { return PeekByte() == 0; }

void TReader::ReadListEnd() { ExpectValue(TValueType::vaNull); }

// Reads a whole collection, calling addItem once for each stored item and then filling the object
// it returns from that item's properties. The enclosing ReadProperty must have set propertyPath_,
// from which the items' places are built.
void TReader::ReadCollection(const std::function<TPersistent*()>& addItem) {
  ExpectValue(TValueType::vaCollection);
  // The same depth counter serves collections and components, so the limit holds for any mix of
  // the two.
  if (depth_ >= kMaxDepth) throw EReadError(kInvalidValue);
  Restore<int> depth(depth_, depth_ + 1);
  const std::string collectionPath = propertyPath_;
  for (int index = 0; PeekByte() != 0; ++index) {
    uint8_t next = PeekByte();
    if (next == static_cast<uint8_t>(TValueType::vaInt8) ||
        next == static_cast<uint8_t>(TValueType::vaInt16) ||
        next == static_cast<uint8_t>(TValueType::vaInt32)) {
      ReadInteger();  // the item's order, which only inherited forms use
    }
    ExpectValue(TValueType::vaList);
    TPersistent* item = addItem();
    if (item == nullptr) throw EReadError(kInvalidValue);
    // With the path "Panels" the first item gets the prefix "Panels[0].", so an error in its Text
    // property is placed at "Panels[0].Text". The prefix lasts for this item only.
    Restore<std::string> prefix(itemPrefix_, collectionPath + "[" + std::to_string(index) + "].");
    while (PeekByte() != 0) ReadProperty(*item);
    ReadByte();
  }
  ReadByte();
}

TNotifyEvent TReader::ReadEvent() {
  if (NextValue() == TValueType::vaNil) {
    ReadByte();
    return {};
  }
  // ReadIdent would also accept True, False and Null, which are no handler names, so the type is
  // checked first.
  if (NextValue() != TValueType::vaIdent) throw EReadError(kInvalidValue);
  std::string name = ReadIdent();
  // Handlers are looked up on the root, even when the event belongs to a nested component.
  TNotifyEvent handler = root_->MethodAddress(name);
  if (!handler) throw EReadError("Method " + name + " not found");
  return handler;
}

// Skips one whole value, checking its structure and lengths, so that a property's reader
// never sees a value that runs past the stream.
void TReader::SkipValue(int depth) {
  // The caller passes in the nesting already reached, so the recursion here counts against the
  // same limit as components and collections.
  if (depth >= kMaxDepth) throw EReadError(kInvalidValue);
  switch (ReadValueType()) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
      return;
    case TValueType::vaList:
      while (PeekByte() != 0) SkipValue(depth + 1);
      ReadByte();
      return;
    case TValueType::vaInt8:
      ReadBytes(1);
      return;
    case TValueType::vaInt16:
      ReadBytes(2);
      return;
    case TValueType::vaInt32:
    case TValueType::vaSingle:
      ReadBytes(4);
      return;
    case TValueType::vaInt64:
    case TValueType::vaCurrency:
    case TValueType::vaDate:
      ReadBytes(8);
      return;
    case TValueType::vaExtended:
      ReadBytes(10);
      return;
    case TValueType::vaString:
    case TValueType::vaIdent:
      ReadShortString();
      return;
    case TValueType::vaLString:
    case TValueType::vaBinary:
    case TValueType::vaUTF8String:
      ReadBytes(ReadUInt32());
      return;
    case TValueType::vaWString: {
      uint32_t count = ReadUInt32();
      if (count > (stream_.size() - pos_) / 2) throw EReadError(kStreamReadError);
      ReadBytes(size_t{count} * 2);
      return;
    }
    case TValueType::vaSet:
      while (!ReadShortString().empty()) {
      }
      return;
    case TValueType::vaCollection:
      while (PeekByte() != 0) {
        uint8_t next = PeekByte();
        // Relies on vaInt8, vaInt16 and vaInt32 being consecutive in TValueType.
        if (next >= static_cast<uint8_t>(TValueType::vaInt8) &&
            next <= static_cast<uint8_t>(TValueType::vaInt32)) {
          SkipValue(depth + 1);
        }
        ExpectValue(TValueType::vaList);
        // An item's properties are name and value pairs. A zero byte where a name's length would
        // stand ends them, so a property name cannot be empty.
        while (PeekByte() != 0) {
          ReadShortString();
          SkipValue(depth + 1);
        }
        ReadByte();
      }
      ReadByte();
      return;
  }
  // ReadValueType lets only defined types through and each has a case above, so this is reached
  // only if a type is added to the enum without one.
  throw EReadError(kInvalidValue);
}

// ---- Properties and components.

void TReader::ReadProperty(TPersistent& instance) {
  // Declared outside the try so that the handler can still use it; it stays empty when the name
  // itself could not be read.
  std::string name;
  try {
    name = ReadShortString();
    Restore<std::string> path(propertyPath_, itemPrefix_ + name);
    ReadPropertyValue(instance, name);
  } catch (...) {
    std::string place = itemPrefix_ + name;
    if (name.empty() && !place.empty()) place.pop_back();  // "Panels[0]." -> "Panels[0]"
    RaiseAt(componentName_, place);
  }
}

void TReader::ReadPropertyValue(TPersistent& instance, const std::string& name) {
  // "Font.Height": every part but the last names a nested object.
  TPersistent* target = &instance;
  size_t start = 0;
  for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
    const TPropertyInfo* nested = target->ClassInfo().FindProperty(name.substr(start, dot - start));
    // A property that is missing, has no object function or yields null stops the walk. For
    // "Font.Height" the loop runs once: the dot is at 4, "Font" gives the nested object, and start
    // moves to 5, where "Height" begins.
    target = (nested != nullptr && nested->object) ? nested->object(*target) : nullptr;
    if (target == nullptr) throw EReadError("Property " + name + " does not exist");
    start = dot + 1;
  }
  const TPropertyInfo* property = target->ClassInfo().FindProperty(name.substr(start));
  if (property == nullptr) throw EReadError("Property " + name + " does not exist");
  // A property that only exposes a nested object has no value of its own: "Font.Height" can be
  // stored, a bare "Font" cannot.
  if (!property->read) throw EReadError(kInvalidValue);

  size_t valueStart = pos_;
  // The value is walked once to check it and find its end, then the cursor goes back and the
  // property's own function reads it. A malformed value thus fails before the instance is touched.
  SkipValue(depth_);
  size_t valueEnd = pos_;
  pos_ = valueStart;
  property->read(*target, *this);
  // A property reader that took less or more than its value would misread everything after.
  if (pos_ != valueEnd) throw EReadError(kInvalidValue);
}

// Expects the cursor at the component's first property. Two runs follow, each closed by a zero
// byte: the properties, then the child components. Both closing bytes are consumed, which leaves
// the cursor at the next sibling or at the parent's own closing byte.
void TReader::ReadData(TComponent& instance) {
  std::string place = instance.Name().empty() ? instance.ClassInfo().className : instance.Name();
  Restore<std::string> component(componentName_, place);
  Restore<std::string> prefix(itemPrefix_, std::string());
  try {
    while (PeekByte() != 0) ReadProperty(instance);
    ReadByte();
    while (PeekByte() != 0) ReadComponent(instance);
    ReadByte();
  } catch (...) {
    RaiseAt(place, "");
  }
}

void TReader::ReadComponent(TComponent& parent) {
  // Until the component's own name is known, errors are reported under the parent, and an unnamed
  // component stays that way.
  std::string place = componentName_;
  TComponent* component = nullptr;
  std::string name;
  try {
    if (depth_ >= kMaxDepth) throw EReadError(kInvalidValue);
    // The prefix shares its position with the length byte of the class name, so a class name
    // without a prefix must be shorter than 240 bytes. A byte of 0xF2 carries ffChildPos, and the
    // integer after it is read and dropped.
    if ((PeekByte() & formstream::kPrefixMask) == formstream::kPrefixMask) {
      // Inherited and inline components only occur in streams of derived forms; their
      // components are read like any other here.
      uint8_t flags = ReadByte() & ~formstream::kPrefixMask;
      if (flags & formstream::ffChildPos) ReadInteger();
    }
    std::string className = ReadShortString();
    name = ReadShortString();
    if (!name.empty()) place = name;
    CheckName(name);
    const TClassInfo* info = FindClass(className);
    if (info == nullptr || !info->create) throw EReadError("Class " + className + " not found");
    // Names must be unique across the whole form, the root's own included, because all components
    // have the root as owner. Unnamed ones pass, as FindComponent finds nothing for an empty name.
    if (root_->FindComponent(name) != nullptr || (!name.empty() && SameText(name, root_->Name()))) {
      throw EReadError("A component named " + name + " already exists");
    }
    // The owner is the root whatever the nesting; the visual parent is passed separately through
    // SetParentComponent.
    component = info->create(root_);
    if (component == nullptr) throw EReadError("Class " + className + " not found");
    // Recorded before any further step can throw, so that a failed read can still clear its
    // loading flag.
    created_.push_back(component);
    component->SetLoading(true);
    component->SetName(name);
    component->SetParentComponent(&parent);
  } catch (...) {
    RaiseAt(place, "");
  }

  {
    Restore<int> depth(depth_, depth_ + 1);
    // The name and parent are already set here, so property readers can rely on them. The call
    // stands outside the try blocks because ReadData places its own errors.
    component->ReadState(*this);
  }

  try {
    // The root's field is filled only after the component and its children have been read. The
    // name is noted so that ReadRootComponent can tell which fields are still missing.
    if (!name.empty() && root_->SetField(name, component)) boundFields_.push_back(name);
  } catch (...) {
    RaiseAt(place, "");
  }
}

// Use a reader for one call only: the cursor, the created components and the bound fields are not
// reset.
void TReader::ReadRootComponent() {
  // Gives errors in the header a name to report until the stream supplies the root's own.
  componentName_ = root_->Name().empty() ? root_->ClassInfo().className : root_->Name();
  try {
    // The inner try adds the place to header errors; the outer one clears the loading flags
    // whatever failed.
    try {
      std::span<const uint8_t> signature = ReadBytes(sizeof formstream::kSignature);
      if (std::memcmp(signature.data(), formstream::kSignature, signature.size()) != 0) {
        throw EReadError(kInvalidStream);
      }
      if ((PeekByte() & formstream::kPrefixMask) == formstream::kPrefixMask) {
        uint8_t flags = ReadByte() & ~formstream::kPrefixMask;
        if (flags & formstream::ffChildPos) ReadInteger();
      }
      std::string className = ReadShortString();
      std::string name = ReadShortString();
      if (!name.empty()) componentName_ = name;
      // The root already exists, so the class name in the stream selects nothing; it only has to
      // match, letter case ignored.
      if (!SameText(className, root_->ClassInfo().className)) {
        throw EReadError("Stream holds class " + className + ", not " +
                         root_->ClassInfo().className);
      }
      CheckName(name);
      root_->SetLoading(true);
      root_->SetName(name);
    } catch (...) {
      RaiseAt(componentName_, "");
    }

    root_->ReadState(*this);

    // A registered field that no component filled would stay unset in a form that seems complete,
    // so it fails the read. The names compare without letter case, as components do elsewhere.
    for (const std::string& field : root_->FieldNames()) {
      bool bound = false;
      for (const std::string& name : boundFields_) bound = bound || SameText(name, field);
      if (!bound) {
        throw PlacedReadError("Error reading " + componentName_ + ": Component " + field +
                              " not found");
      }
    }
  } catch (...) {
    // Nothing is freed here: the components created so far stay with their owner, the root, and no
    // Loaded is called.
    root_->SetLoading(false);
    for (TComponent* component : created_) component->SetLoading(false);
    throw;
  }

  // The root finishes first. Each component's flag drops just before its own Loaded, so those
  // later in the list still report Loading() as true while earlier ones run.
  root_->SetLoading(false);
  root_->Loaded();
  for (TComponent* component : created_) {
    component->SetLoading(false);
    component->Loaded();
  }
}

// The reader keeps a view of the bytes, so they must stay in place until this returns.
void ReadComponent(TComponent& root, std::span<const uint8_t> stream) {
  TReader reader(stream, &root);
  reader.ReadRootComponent();
}

void ReadComponentResource(TComponent& root, const std::string& resourceName) {
  std::optional<std::span<const uint8_t>> stream = resources::Find(resourceName);
  // Thrown before the root is touched, and without the "Error reading" prefix that failures inside
  // a stream get.
  if (!stream) throw EResNotFound("Resource " + resourceName + " not found");
  ReadComponent(root, *stream);
}

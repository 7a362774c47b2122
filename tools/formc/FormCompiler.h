// Compiles a layout in its readable text form into the binary form stream ("TPF0").
//
// The text:   object Form1: TForm1
//               Caption = 'Title'#13#10'more' + 'joined'
//               Font.Height = -11
//               BorderIcons = [biSystemMenu, biMinimize]
//               Items = ( 1 'two' Three )
//               Panels = <
//                 item
//                   Width = 50
//                 end>
//               Data = {0A0B0C}          or {@file 'NAME'}: the bytes of the file NAME
//               object Button1: TButton
//                 OnClick = Button1Click
//               end
//             end
// Source text is UTF-8; strings take '' for a quote and #nnn / #$hh for a character by its
// code. Values are written in their smallest form: integers as Int8/16/32/64; texts with a
// character outside ASCII as vaWString, others as vaString (vaLString beyond 255 bytes);
// True/False as vaTrue/vaFalse, nil as vaNil, other identifiers as vaIdent; numbers with a
// fraction or exponent as vaExtended.
// A fault raises FormCompileError with its line and column; nothing is returned then.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Gives the bytes of the file that {@file 'NAME'} names; raises std::runtime_error with the
// reason when it cannot.
using FormDataLoader = std::function<std::vector<uint8_t>(const std::string& name)>;

std::vector<uint8_t> CompileForm(std::string_view text, const FormDataLoader& loadData);

// What a second start says when the running copy does not answer, as
// Shift_JIS bytes made from catalog/ja.txt when Vantry is built.
#pragma once

namespace vantry::single_instance_texts {

extern const char* kNotAnswering;

}  // namespace vantry::single_instance_texts

#pragma once

// Inside a catch block: throws the exception being handled again as a std::runtime_error whose text
// names the dialog operation first ("SetingDialog::Init: ..."), so a failure says where it happened.
[[noreturn]] void RethrowAs(const char* operation);

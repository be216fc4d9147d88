#pragma once

#include <string>
#include <vector>

// Which files the program compresses, told by their extension. The lists and folder scans compare the
// extension forms exactly (lower or upper case); the command-line front end ignores letter case.
enum class MediaKind { Video, Image, Unsupported };

const std::vector<std::string>& VideoExtensionForms();
const std::vector<std::string>& ImageExtensionForms();

// Whether the text after the last "." of name is one of forms (exact case). A name without "." or with
// an extension longer than 19 characters matches nothing.
bool MatchesExtensionForm(const std::string& name, const std::vector<std::string>& forms);

// The kind of a file by its extension in any letter case.
MediaKind MediaKindOfName(const std::string& name);

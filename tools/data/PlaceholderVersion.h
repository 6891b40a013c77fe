#pragma once
// The version text of the placeholder data set: the localization's "Version" text and the
// contents of the data folder's version file, which must agree.
constexpr const char16_t* kPlaceholderVersion = u"1.0.0";

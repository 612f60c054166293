#pragma once
// Marks a routine exported by the shared library; everything else in it stays hidden.
#define OSTRAKIT_API __attribute__((visibility("default")))

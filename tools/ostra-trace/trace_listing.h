#pragma once
// One trace record as a line of text: its time, its kind and what it holds.

#include "common/records/trace_record.h"

#include <string>

// "  12.345  read        5  41 54 5a 0d 0a  |ATZ..|" and the like, without a line end.
std::string ListingLine(const trace_record::TraceRecord& record);

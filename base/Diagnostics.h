#pragma once
// The Linux program's one-line diagnostics (no keyboard, no sound server, no
// display, ...) all pass through report(), so main decides where they go and
// a test can read them. Until a sink is set they go to stderr, one line each.
#include <functional>
#include <string_view>

namespace rondu::base {

// Receives one line, without its newline. It may be called from any thread
// (the sound output reports from its own loop thread); calls never overlap,
// and a sink must not report() itself.
using ReportSink = std::function<void(std::string_view line)>;

void report(std::string_view line);

// An empty sink restores stderr. Returns the sink it replaces, so a test can
// put it back.
ReportSink setReportSink(ReportSink sink);

// The default sink: the line and a newline on stderr.
void reportToStderr(std::string_view line);

}  // namespace rondu::base

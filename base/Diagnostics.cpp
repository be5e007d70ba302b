#include "base/Diagnostics.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace rondu::base {
namespace {

// One lock for the sink and its calls: a line from the sound thread and one
// from the main thread never interleave, and no line reaches a sink that
// is being replaced.
std::mutex& sinkLock() {
    static std::mutex lock;
    return lock;
}

ReportSink& currentSink() {
    static ReportSink sink;
    return sink;
}

}  // namespace

void reportToStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

void report(std::string_view line) {
    const std::lock_guard<std::mutex> hold(sinkLock());
    if (currentSink())
        currentSink()(line);
    else
        reportToStderr(line);
}

ReportSink setReportSink(ReportSink sink) {
    const std::lock_guard<std::mutex> hold(sinkLock());
    return std::exchange(currentSink(), std::move(sink));
}

}  // namespace rondu::base

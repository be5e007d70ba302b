#include "audio/linux/SinkWatch.h"

namespace rondu::audio::linux_ {

void SinkWatch::attach(pa_context* context) {
    context_ = context;
    present_ = false;
    index_ = PA_INVALID_INDEX;
    pa_context_set_subscribe_callback(context_, &SinkWatch::onEvent, this);
    if (pa_operation* op = pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SINK, nullptr, nullptr))
        pa_operation_unref(op);
    if (!name_.empty()) lookUp(pa_context_get_sink_info_by_name(context_, name_.c_str(), &SinkWatch::onSink, this));
}

void SinkWatch::detach() {
    const bool had = context_ != nullptr;
    if (context_) pa_context_set_subscribe_callback(context_, nullptr, nullptr);
    context_ = nullptr;
    present_ = false;
    index_ = PA_INVALID_INDEX;
    if (had && onListChange) onListChange();
}

void SinkWatch::choose(const std::string& name) {
    if (name == name_) return;
    name_ = name;
    const bool was = present_;
    present_ = false;
    index_ = PA_INVALID_INDEX;
    if (was && onChange) onChange();
    if (context_ && !name_.empty())
        lookUp(pa_context_get_sink_info_by_name(context_, name_.c_str(), &SinkWatch::onSink, this));
}

// The answer comes through onSink; the operation itself is not needed.
void SinkWatch::lookUp(pa_operation* op) {
    if (op) pa_operation_unref(op);
}

void SinkWatch::setPresent(bool present, std::uint32_t index) {
    index_ = present ? index : PA_INVALID_INDEX;
    if (present == present_) return;
    present_ = present;
    if (onChange) onChange();
}

// A new sink may be the chosen one coming back: asked by its index. A
// removed one is known only by its index, which is why that is kept.
void SinkWatch::onEvent(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self) {
    auto* watch = static_cast<SinkWatch*>(self);
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK) return;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    if (kind != PA_SUBSCRIPTION_EVENT_CHANGE && watch->onListChange) watch->onListChange();
    if (watch->name_.empty()) return;
    switch (kind) {
    case PA_SUBSCRIPTION_EVENT_NEW:
        if (!watch->present_)
            watch->lookUp(pa_context_get_sink_info_by_index(context, index, &SinkWatch::onSink, watch));
        break;
    case PA_SUBSCRIPTION_EVENT_REMOVE:
        if (index == watch->index_) watch->setPresent(false, PA_INVALID_INDEX);
        break;
    default:
        break;
    }
}

// Answers for a sink the watch asked about; one for a name chosen before
// the latest is ignored.
void SinkWatch::onSink(pa_context*, const pa_sink_info* info, int eol, void* self) {
    auto* watch = static_cast<SinkWatch*>(self);
    if (eol || !info || !info->name || watch->name_ != info->name) return;
    watch->setPresent(true, info->index);
}

namespace {

struct SinkList {
    pa_threaded_mainloop* loop;
    std::vector<base::OutputDevice> sinks;
};

void addSink(pa_context*, const pa_sink_info* info, int eol, void* data) {
    auto* list = static_cast<SinkList*>(data);
    if (!eol && info && info->name)
        list->sinks.push_back({info->name, info->description ? info->description : info->name});
}

// Wakes listSinks once the operation is done, answered or cancelled.
void listDone(pa_operation*, void* data) { pa_threaded_mainloop_signal(static_cast<SinkList*>(data)->loop, 0); }

}  // namespace

std::vector<base::OutputDevice> listSinks(pa_threaded_mainloop* loop, pa_context* context) {
    SinkList list{loop, {}};
    if (!context || pa_context_get_state(context) != PA_CONTEXT_READY) return {};
    pa_operation* op = pa_context_get_sink_info_list(context, &addSink, &list);
    if (!op) return {};
    pa_operation_set_state_callback(op, &listDone, &list);
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING) pa_threaded_mainloop_wait(loop);
    pa_operation_unref(op);
    return list.sinks;
}

}  // namespace rondu::audio::linux_

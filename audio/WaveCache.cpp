#include "audio/WaveCache.h"

#include <algorithm>

namespace rondu::audio {

WaveLoad WaveCache::load(const std::string& path) {
    FileStamp stamp = stampFile(path);
    if (stamp.error) return {stamp.error, nullptr};
    if (auto found = index_.find(stamp.key); found != index_.end()) {
        Entry& entry = *found->second;
        if (entry.stamp.sameFile(stamp)) {
            entries_.splice(entries_.begin(), entries_, found->second);
            return entry.result;
        }
        bytes_ -= entry.bytes;
        entries_.erase(found->second);
        index_.erase(found);
    }

    Entry entry;
    entry.stamp = std::move(stamp);
    entry.result = decodeWave(path);
    ++decodes_;
    entry.bytes = sizeof(Entry) + entry.stamp.key.size() +
                  (entry.result.pcm ? entry.result.pcm->samples.size() * sizeof(std::int16_t) : 0);
    WaveLoad result = entry.result;
    bytes_ += entry.bytes;
    const std::string key = entry.stamp.key;
    entries_.push_front(std::move(entry));
    index_[key] = entries_.begin();
    evict();
    return result;
}

void WaveCache::evict() {
    // The newest entry stays even alone over the budget: it is about to play.
    while (bytes_ > maxBytes_ && entries_.size() > 1) {
        Entry& oldest = entries_.back();
        bytes_ -= oldest.bytes;
        index_.erase(oldest.stamp.key);
        entries_.pop_back();
    }
}

}  // namespace rondu::audio

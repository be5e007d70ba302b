// Writes the seed corpora of the fuzz targets, so that no binary seed file
// lives in the tree: make-seeds <folder> fills <folder>/profile,
// <folder>/media, <folder>/wave, <folder>/pack, <folder>/decoder and <folder>/keylog.
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "packs/DamagedVorbis.h"

namespace fs = std::filesystem;

namespace {

void put(const fs::path& folder, int& n, const std::string& bytes) {
    std::ofstream out(folder / ("seed-" + std::to_string(n++)), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void profileSeeds(const fs::path& folder) {
    int n = 0;
    const std::string head = "SoundScheme\nLast\nsound/Typewriter/\nOther\nKey\n";
    for (const std::string& text : std::vector<std::string>{
             "",
             "[SoundScheme]\r\nLast=sound/IncrediMail/\r\n",
             "\xEF\xBB\xBF[SoundScheme]\nLast = \"sound/Quoted/\"\n[Other]\nKey=1",
             "Last=outside\n[soundscheme]\n\n  last  =  x  \n[SoundScheme]\nLast=second\n",
             "[Other]\r\nKey=v\n[SoundScheme]\r\n; note\r\nnot a key\r\n\r\n[Next]\r\nKey=w",
             "[SoundScheme\nLast=no header\n[SoundScheme] ; comment\nLast='single'\x1a",
             std::string("[SoundScheme]\nLast=a\0b\n", 23),
         })
        put(folder, n, head + text);
    put(folder, n, "S\nK\n\nS\nK\n[S]\nK=\n");
    put(folder, n, "  S  \n K \nvalue with = sign\nS\nk\n[s]\nk=1\nK=2\n");
}

void mediaSeeds(const fs::path& folder) {
    int n = 0;
    for (const char* command : {
             "open sound/IncrediMail/letter.wav type WAVEAudio alias MyWav",
             "open \"sound/My Scheme/space.wav\" alias MyWav",
             "play MyWav", "close MyWav", "close all", "CLOSE mywav", "",
             "open a.wav type midi alias x", "open a.wav alias", "open \"unclosed alias x",
             "play a b", "stop MyWav", "open a.wav\ttype\twaveaudio\talias\t\"two words\"",
             "setaudio Key1 pan to -56", "setaudio MyWav pan to 100", "setaudio x pan to 1e3",
         })
        put(folder, n, command);
}

// An audio file libsndfile writes: a sine of `frames` frames.
struct Seed {
    const char* name;
    int format, channels, rate, frames;
};

void waveSeed(const fs::path& path, int format, int channels, int rate, int frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "make-seeds: %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return;
    }
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.07f);
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

void waveSeeds(const fs::path& folder) {
    // Small files, so each run of the target stays quick; every sample
    // encoding the player is likely to meet, and the neighbouring containers.
    for (const Seed& s : std::vector<Seed>{
             {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 64},
             {"u8.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 8000, 32},
             {"pcm24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 48000, 32},
             {"pcm32.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 1, 22050, 32},
             {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, 32},
             {"double.wav", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1, 44100, 16},
             {"ulaw.wav", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 32},
             {"alaw.wav", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000, 32},
             {"ima.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 8000, 1024},
             {"msadpcm.wav", SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, 2, 8000, 1024},
             {"gsm.wav", SF_FORMAT_WAV | SF_FORMAT_GSM610, 1, 8000, 320},
             {"ext.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 3, 44100, 16},
             {"rf64.wav", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 44100, 16},
             {"aiff.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 44100, 16},
             {"au.au", SF_FORMAT_AU | SF_FORMAT_PCM_16, 1, 44100, 16},
             {"flac.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 64},
             {"ogg.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 256},
         })
        waveSeed(folder / s.name, s.format, s.channels, s.rate, s.frames);
}

// The decoder's input: a byte of options (bit 0: named .mp3; bits 1-2: how
// much is decoded, here 1 s), then the file. A file of each codec a pack may
// hold, as short as the codec allows.
void decoderSeeds(const fs::path& folder) {
    for (const Seed& s : std::vector<Seed>{
             {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 64},
             {"float.wavex", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 3, 8000, 32},
             {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 256},
             {"vorbis-stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 256},
             {"flac16.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 44100, 64},
             {"flac24.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 2, 96000, 64},
             {"layer3.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2, 44100, 1152},
             {"opus.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS, 2, 48000, 960},
         }) {
        const fs::path file = folder / s.name;
        waveSeed(file, s.format, s.channels, s.rate, s.frames);
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        fs::remove(file);
        if (bytes.empty()) continue;
        const char options = s.format == (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) ? 5 : 4;
        std::ofstream(folder / s.name, std::ios::binary) << options << bytes;
    }
    // What the fuzzer found before, made again by the decoder's test.
    for (const auto& damaged : rondu::test::damagedVorbisStreams())
        std::ofstream(folder / (std::string(damaged.label) + ".ogg"), std::ios::binary) << '\x04' << damaged.bytes;
}

}  // namespace

// Pack listings and configurations: the file names, an empty line, the text.
void packSeeds(const fs::path& folder) {
    int n = 0;
    for (const char* seed : {
             "config.json\nsound.ogg\n\n{\"name\": \"S\", \"key_define_type\": \"single\", \"sound\": \"sound.ogg\",\n"
             " \"defines\": {\"30\": [100, 60], \"57\": [\"200\", \"70\"], \"30-up\": [1, 2], \"28\": null,},}",
             "P/config.txt\nP/press/a{0-4}.wav\nP/press/a1.wav\n__MACOSX/P/._a1.wav\n\n\xEF\xBB\xBF// v2\n"
             "{\"version\": 2, \"sound\": \"a{0-4}.wav\", \"defines\": {\"30\": \"a{0-4}.wav\", /* c */ \"57\": \"../x\"}}",
             "config.json\ns.ogg\n\n{\"config_version\": \"2\", \"audio_file\": \"s.ogg\", \"definition_method\": \"single\",\n"
             " \"definitions\": {\"KeyA\": {\"timing\": [[10.5, 60.25], [70, 90]]}, \"Space\": {\"timing\": [[100, 150]]}}}",
             "config.json\ns.wav\na.wav\n\n{\"source\": \"s.wav\", \"method\": \"multi\", \"defs\": {\"KeyA\": [\"a.wav\"], \"Tab\": \"s.wav\"}}",
             "config.json\nsounds/a.wav\nany.wav\n\n{\"metadata\": {\"name\": \"T\"}, \"sounds\": {\"a\": {\"down\": [\"a.wav\"]},\n"
             " \"default\": {\"down\": \"any.wav\"}, \"del\": [\"any.wav\"]}}",
             "1e-1.wav\n1e-0.wav\n39-1.wav\n3B-1.wav\n\n",
             "../evil.wav\nC:\\x\n\n{}",
         })
        put(folder, n, seed);
}

// Key logs: the recording's length in seconds as one byte, then the log.
void keyLogSeeds(const fs::path& folder) {
    int n = 0;
    for (const char* seed : {
             "\x3c# TIME KEY down|up\n1510.25 A down\n1622.5\tA\tup\n\n1840 space down\r\n1951 SPACE up\n",
             "\x02\xEF\xBB\xBF" "1000 F12 down\n999 F12 up\n",
             "\x01\n  # indented\n5000 RETURN down\n",
             "\x10 10 OEM_102 down\n10 numpad0 up\n11.000000001 LBUTTON down\n12 nokey up\n",
         })
        put(folder, n, seed);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-seeds <folder>\n");
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* kind : {"profile", "media", "wave", "pack", "decoder", "keylog"}) fs::create_directories(root / kind);
    profileSeeds(root / "profile");
    mediaSeeds(root / "media");
    waveSeeds(root / "wave");
    packSeeds(root / "pack");
    decoderSeeds(root / "decoder");
    keyLogSeeds(root / "keylog");
    return 0;
}

// Makes the program's caption tables from its translation files:
//   rondu_captiontables TEMPLATE LINGUAS PO_DIR OUT_DIR
// TEMPLATE (po/rondu.pot) names every text by its msgctxt, "menu.enable",
// "window.preview", "about.ok": the part before the dot is the struct that
// holds it (MenuCaptions, WindowCaptions, AboutCaptions), the rest its field;
// "language.name" and "language.direction" describe the language itself.
// English is the template's msgids; the other languages are the files
// PO_DIR/CODE.po in LINGUAS's order. It writes OUT_DIR/app/CaptionFields.h
// (the structs) and OUT_DIR/app/CaptionTables.cpp (a table per language and
// the list of languages). A text a file lacks, has
// fuzzy, or has for an older English text reads as the English, as gettext
// does; it says so here, and the translation test fails on it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "PoCatalog.h"

namespace {

using rondu::tools::PoCatalog;
using rondu::tools::PoEntry;

struct Group {
    std::string prefix, type;
};
const Group kGroups[] = {{"menu", "MenuCaptions"}, {"window", "WindowCaptions"}, {"about", "AboutCaptions"}};
constexpr const char* kEnglish = "en";

std::string identifier(const std::string& code) {
    std::string id;
    for (char c : code) id += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return id;
}

void write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: rondu_captiontables TEMPLATE LINGUAS PO_DIR OUT_DIR\n";
        return 2;
    }
    std::string error;
    const auto pot = rondu::tools::readPo(argv[1], error);
    if (!pot) {
        std::cerr << "rondu_captiontables: " << error << "\n";
        return 1;
    }
    const auto linguas = rondu::tools::readLinguas(argv[2]);
    if (!linguas) {
        std::cerr << "rondu_captiontables: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::vector<std::string> codes{kEnglish};
    codes.insert(codes.end(), linguas->begin(), linguas->end());

    std::ostringstream fields;
    fields << "#pragma once\n// Made by rondu_captiontables from po/rondu.pot: change that file, not this one.\n"
              "// The texts a language gives the program, in UTF-8, as fields whose\n"
              "// comments are the template's notes to translators.\n"
              "#include <string_view>\n\nnamespace rondu::app {\n";
    for (const Group& group : kGroups) {
        fields << "\nstruct " << group.type << " {\n";
        for (const PoEntry& e : pot->entries) {
            if (e.context.rfind(group.prefix + ".", 0) != 0) continue;
            for (const std::string& comment : e.comments) fields << "    // " << comment << "\n";
            fields << "    std::string_view " << e.context.substr(group.prefix.size() + 1) << ";  // \"" << e.id << "\"\n";
        }
        fields << "};\n";
    }
    fields << "\n}  // namespace rondu::app\n";

    std::ostringstream tables;
    tables << "// Made by rondu_captiontables from po/*.po: change those files, not this one.\n"
              "#include \"app/Languages.h\"\n\nnamespace rondu::app {\n\nnamespace {\n";
    std::ostringstream list;
    int fallbacks = 0;
    for (const std::string& code : codes) {
        std::optional<PoCatalog> po;
        if (code != kEnglish) {
            po = rondu::tools::readPo(std::string(argv[3]) + "/" + code + ".po", error);
            if (!po) {
                std::cerr << "rondu_captiontables: " << error << "\n";
                return 1;
            }
        }
        // The translation of a template entry, or its English.
        auto text = [&](const PoEntry& english) {
            if (!po) return english.id;
            const PoEntry* e = po->find(english.context);
            const char* why = !e                                ? "lacks it"
                              : e->id != english.id             ? "has it for another English text"
                              : e->fuzzy                        ? "has it fuzzy"
                              : e->text.empty()                 ? "leaves it empty"
                              : rondu::tools::formatCount(e->text) != rondu::tools::formatCount(english.id) ? "has another number of %s"
                                                                         : nullptr;
            if (!why) return e->text;
            ++fallbacks;
            std::cerr << "rondu_captiontables: " << code << ".po " << why << ": " << english.context
                      << " (English used)\n";
            return english.id;
        };
        const std::string id = identifier(code);
        for (const Group& group : kGroups) {
            tables << "constexpr " << group.type << " k" << group.type << "_" << id << "{\n";
            for (const PoEntry& e : pot->entries)
                if (e.context.rfind(group.prefix + ".", 0) == 0)
                    tables << "    ." << e.context.substr(group.prefix.size() + 1) << " = \"" << text(e) << "\",\n";
            tables << "};\n";
        }
        const PoEntry* name = pot->find("language.name");
        const PoEntry* direction = pot->find("language.direction");
        if (!name || !direction) {
            std::cerr << "rondu_captiontables: " << argv[1] << " lacks language.name or language.direction\n";
            return 1;
        }
        const std::string locale = po ? po->headerField("Language") : kEnglish;
        list << "    {.code = \"" << code << "\", .locale = \"" << (locale.empty() ? code : locale)
             << "\", .name = \"" << text(*name) << "\", .rightToLeft = " << (text(*direction) == "default:RTL" ? "true" : "false")
             << ",\n     .menu = &kMenuCaptions_" << id << ", .window = &kWindowCaptions_" << id
             << ", .about = &kAboutCaptions_" << id << "},\n";
    }
    tables << "\nconstexpr LanguageInfo kLanguages[] = {\n" << list.str() << "};\n\n}  // namespace\n\n"
           << "std::span<const LanguageInfo> languages() { return kLanguages; }\n\n}  // namespace rondu::app\n";

    const std::filesystem::path out = argv[4];
    write(out / "app" / "CaptionFields.h", fields.str());
    write(out / "app" / "CaptionTables.cpp", tables.str());
    if (fallbacks) std::cerr << "rondu_captiontables: " << fallbacks << " texts read as English\n";
    return 0;
}

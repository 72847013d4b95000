// Administrative templates from the settings tables; see policy_templates.h.
#include "policy_templates.h"

#include <cstring>

#include "settings.h"
#include "texture_names.h"

namespace {

// What an administrator reads about one setting.
struct Wording {
    // This must equal a value name of the settings tables exactly (case and spaces), because
    // WordingFor matches it with strcmp.
    const char* valueName;
    const char* title;    // the policy's name in the editor
    const char* label;    // beside its control
    const char* explain;  // what it does; the range and default are added
};

// Every entry of kSettingsTable and kPictureSettings needs a row here, or MakePolicyTemplates
// returns an error. The order of the rows does not matter.
const Wording kWording[] = {
    {"Background", "Show the backdrop", "Show the textured backdrop behind the logo",
     "Checked, the logo spins in front of a textured backdrop; cleared, on black."},
    {"Logo Size", "Logo size", "Logo size (0 small, 1 medium, 2 large):",
     "How large the logo appears: 0 small, 1 medium, 2 large."},
    {"Interactive", "Interactive mode", "Let the pointer steer the logo",
     "Checked, the pointer steers the logo, keypad 0 and 1 change the textures and Esc ends "
     "the saver; cleared, any key or pointer move ends it."},
    {"X Speed", "Spin speed about X", "Speed about X:", "How fast the logo turns about its X axis."},
    {"Y Speed", "Spin speed about Y", "Speed about Y:", "How fast the logo turns about its Y axis."},
    {"Z Speed", "Spin speed about Z", "Speed about Z:", "How fast the logo turns about its Z axis."},
    {"Back Texture", "Backdrop texture", "Texture:", "The texture on the backdrop."},
    {"Icon Texture", "Logo texture", "Texture:", "The texture on the logo."},
    {"Back Picture", "Picture on the backdrop", "Picture file (full path):",
     "A picture file shown on the backdrop instead of a built-in texture, such as a company "
     "picture: BMP, JPEG or GIF on every Windows, PNG and the other types the Windows Imaging "
     "Component reads where it exists. Give a path every user can read (a local or UNC path). "
     "Unless the Backdrop texture policy says otherwise, the backdrop shows this picture. A "
     "picture that cannot be read leaves the built-in sky texture."},
    {"Icon Picture", "Picture on the logo", "Picture file (full path):",
     "A picture file shown on the logo instead of a built-in texture, such as a company picture. "
     "Unless the Logo texture policy says otherwise, the logo shows this picture. A picture that "
     "cannot be read leaves the built-in GRASS2 texture."},
};

// A linear search. It returns null for a name with no row.
const Wording* WordingFor(const char* valueName) {
    for (const Wording& w : kWording)
        if (std::strcmp(w.valueName, valueName) == 0) return &w;
    return nullptr;
}

// Only the four characters that can break double-quoted attributes or element text are replaced:
// "A & B" becomes "A &amp; B". The apostrophe is left alone because every attribute here uses
// double quotes.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One stringTable entry. Only the text is escaped, so `id` must already be XML-safe, as the
// space-free ids from PolicyName are.
std::string String(const std::string& id, const std::string& text) {
    return "      <string id=\"" + id + "\">" + Escaped(text) + "</string>\n";
}

// Both the .admx and the .adml root elements carry these attributes.
const char kHeaderAttributes[] =
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" revision=\"1.0\" schemaVersion=\"1.0\" "
    "xmlns=\"http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions\"";

// The policy's element (inside <elements>) and its presentation, for one setting.
struct Parts {
    std::string element;
    std::string presentation;
    std::string strings;
    std::string range;  // for the explanation
};

Parts PartsFor(const SettingEntry& e, const Wording& w, const std::string& id) {
    Parts p;
    // The leading quote closes the id attribute. For id "LogoSize" the element starts `<decimal
    // id="LogoSize" valueName="Logo Size"`.
    const std::string name = "\" valueName=\"" + std::string(e.valueName) + "\"";
    const std::string def = std::to_string(e.defaultValue);
    switch (e.kind) {
    case DialogControlKind::CheckBox:
        // A checkbox stores the decimal 1 when checked and 0 when cleared.
        p.element = "        <boolean id=\"" + id + name + ">\n"
                    "          <trueValue><decimal value=\"1\" /></trueValue>\n"
                    "          <falseValue><decimal value=\"0\" /></falseValue>\n"
                    "        </boolean>\n";
        p.presentation = "      <checkBox refId=\"" + id + "\" defaultChecked=\"" +
                         (e.defaultValue ? "true" : "false") + "\">" + Escaped(w.label) + "</checkBox>\n";
        p.range = std::string(" Checked is 1, cleared 0; the saver's default is ") +
                  (e.defaultValue ? "checked." : "cleared.");
        break;
    case DialogControlKind::RadioGroup:
    case DialogControlKind::Speed:
        // Radio groups and speeds both become a required number from 0 to the setting's maximum,
        // shown as a spin box.
        p.element = "        <decimal id=\"" + id + name + " required=\"true\" minValue=\"0\" maxValue=\"" +
                    std::to_string(e.maximum) + "\" />\n";
        p.presentation = "      <decimalTextBox refId=\"" + id + "\" defaultValue=\"" + def +
                         "\" spinStep=\"1\">" + Escaped(w.label) + "</decimalTextBox>\n";
        p.range = " From 0 to " + std::to_string(e.maximum) + "; the saver's default is " + def + ".";
        break;
    case DialogControlKind::Texture:
        p.element = "        <enum id=\"" + id + name + " required=\"true\">\n";
        // Slots run from 0 to maximum inclusive: a maximum of 3 gives 4 items. Each item names the
        // Texture_<slot> string that MakePolicyTemplates adds.
        for (int slot = 0; slot <= e.maximum; ++slot) {
            const std::string item = "Texture_" + std::to_string(slot);
            p.element += "          <item displayName=\"$(string." + item + ")\"><value><decimal value=\"" +
                         std::to_string(slot) + "\" /></value></item>\n";
        }
        p.element += "        </enum>\n";
        p.presentation = "      <dropdownList refId=\"" + id + "\" defaultItem=\"" + def + "\" noSort=\"true\">" +
                         Escaped(w.label) + "</dropdownList>\n";
        // The default is given by its display name instead of its number.
        p.range = " The saver's default is " + TextureDisplayName(e.defaultValue) + ".";
        break;
    }
    return p;
}

// This is appended to every policy's explanation, after the range.
const char kEnabledMeans[] =
    " Enabled, the value is used for every user it applies to and the configuration dialog "
    "shows it greyed; not configured or disabled, each user's own choice applies. A machine "
    "policy wins over a user policy.";

// A policy's opening up to its <elements>, and its end.
std::string PolicyStart(const std::string& id) {
    // class="Both" offers the policy under both machine and user configuration. The displayName,
    // explainText and presentation references are resolved by the id, id_Help and presentation
    // entries that MakePolicyTemplates writes for the same id.
    return "    <policy name=\"" + id + "\" class=\"Both\" displayName=\"$(string." + id +
           ")\" explainText=\"$(string." + id + "_Help)\" presentation=\"$(presentation." + id + ")\" key=\"" +
           kPolicyKey + "\">\n"
           "      <parentCategory ref=\"Whirlmark\" />\n"
           "      <supportedOn ref=\"SUPPORTED_Whirlmark_1_0\" />\n"
           "      <elements>\n";
}
const char kPolicyEnd[] = "      </elements>\n    </policy>\n";

}  // namespace

std::string PolicyName(const char* valueName) {
    std::string name;
    // Spaces are dropped, so "Logo Size" becomes "LogoSize". The result is used as an XML id and
    // string id.
    for (const char* c = valueName; *c; ++c)
        if (*c != ' ') name += *c;
    return name;
}

PolicyTemplates MakePolicyTemplates() {
    PolicyTemplates t;
    std::string policies, strings, presentations;
    bool textures = false;
    for (const SettingEntry& e : kSettingsTable) {
        const Wording* w = WordingFor(e.valueName);
        if (!w) {
            t.error = std::string("no wording for the setting \"") + e.valueName + "\"";
            // The first setting without wording stops the build, leaving admx and adml empty.
            return t;
        }
        const std::string id = PolicyName(e.valueName);
        const Parts parts = PartsFor(e, *w, id);
        // The Texture_ strings are added only when some enum refers to them.
        textures = textures || e.kind == DialogControlKind::Texture;
        policies += PolicyStart(id) + parts.element + kPolicyEnd;
        strings += String(id, w->title);
        strings += String(id + "_Help", std::string(w->explain) + parts.range + kEnabledMeans);
        // The "\n  " plus the six spaces in parts.presentation indent each control eight spaces.
        presentations += "    <presentation id=\"" + id + "\">\n  " + parts.presentation + "    </presentation>\n";
    }
    if (textures) {
        // These ids are what the enum items from PartsFor refer to. A texture setting's slots, up
        // to its maximum, each need one here, including PICTURE_TEXTURE.
        for (int slot = 0; slot < TEXTURE_NAME_COUNT; ++slot)
            strings += String("Texture_" + std::to_string(slot), TextureDisplayName(slot));
        strings += String("Texture_" + std::to_string(PICTURE_TEXTURE), "The picture file (its own policy, or the user's)");
    }
    for (const PictureSettingEntry& e : kPictureSettings) {
        const Wording* w = WordingFor(e.valueName);
        if (!w) {
            t.error = std::string("no wording for the setting \"") + e.valueName + "\"";
            return t;
        }
        const std::string id = PolicyName(e.valueName);
        // A picture path is a required text box limited to kMaxPicturePath characters. Its
        // explanation has no range part, only kEnabledMeans.
        policies += PolicyStart(id) + "        <text id=\"" + id + "\" valueName=\"" + e.valueName +
                    "\" required=\"true\" maxLength=\"" + std::to_string(kMaxPicturePath) + "\" />\n" + kPolicyEnd;
        strings += String(id, w->title);
        strings += String(id + "_Help", std::string(w->explain) + kEnabledMeans);
        presentations += "    <presentation id=\"" + id + "\">\n      <textBox refId=\"" + id + "\"><label>" +
                         Escaped(w->label) + "</label></textBox>\n    </presentation>\n";
    }

    // The supportedOn definition and the category declared here are the ones every PolicyStart
    // refers to by name.
    t.admx = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
             "<!-- Whirlmark screen saver: settings an administrator sets for every user. -->\n"
             "<policyDefinitions " + kHeaderAttributes + ">\n"
             "  <policyNamespaces>\n"
             "    <target prefix=\"whirlmark\" namespace=\"Brindlecroft.Policies.Whirlmark\" />\n"
             "  </policyNamespaces>\n"
             "  <resources minRequiredRevision=\"1.0\" />\n"
             "  <supportedOn>\n"
             "    <definitions>\n"
             "      <definition name=\"SUPPORTED_Whirlmark_1_0\" displayName=\"$(string.SUPPORTED_Whirlmark_1_0)\" />\n"
             "    </definitions>\n"
             "  </supportedOn>\n"
             "  <categories>\n"
             "    <category name=\"Whirlmark\" displayName=\"$(string.Whirlmark)\" explainText=\"$(string.Whirlmark_Help)\" />\n"
             "  </categories>\n"
             "  <policies>\n" + policies + "  </policies>\n"
             "</policyDefinitions>\n";
    // The three fixed strings give the names the .admx header refers to. The loop-built strings
    // and presentations follow them.
    t.adml = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
             "<policyDefinitionResources " + kHeaderAttributes + ">\n"
             "  <displayName>Whirlmark screen saver</displayName>\n"
             "  <description>Settings of the Whirlmark screen saver.</description>\n"
             "  <resources>\n"
             "    <stringTable>\n" +
             String("Whirlmark", "Whirlmark") +
             String("Whirlmark_Help", "Settings of the Whirlmark screen saver that apply whatever each user chose.") +
             String("SUPPORTED_Whirlmark_1_0", "Whirlmark 1.0 and later") + strings +
             "    </stringTable>\n"
             "    <presentationTable>\n" + presentations + "    </presentationTable>\n"
             "  </resources>\n"
             "</policyDefinitionResources>\n";
    return t;
}

/*
 * Supplies two fixed pools of display names as plain lists of strings. Each call builds a new
 * vector from the literals and hands it to the caller, who may shuffle or shorten it without
 * touching later calls. No state is kept between calls, so choosing a name, and not giving the
 * same one to two opponents, is up to the caller.
 */
#include "profile/AIPlayerNames.h"

namespace game {

// A mix of scripts, and a few names the way players often leave them, so a room of opponents looks
// like people from many places.
std::vector<std::string> AIPlayerNames::Male() {
    // The names cover Latin, Cyrillic, Greek, Devanagari, Arabic, Japanese, Chinese and Korean
    // writing, so a font that shows them needs glyphs for all of these, and Arabic runs right to
    // left. Seven entries at the end are player handles. The header states the size of this list,
    // and nothing checks it: change both together.
    return {
        "Liam",       "Noah",       "Oliver",      "Elijah",     "James",      "William",    "Benjamin",
        "Lucas",      "Henry",      "Theodore",    "Jack",       "Levi",       "Alexander",  "Jackson",
        "Mateo",      "Daniel",     "Michael",     "Mason",      "Sebastian",  "Ethan",      "Logan",
        "Owen",       "Samuel",     "Jacob",       "Asher",      "Aiden",      "John",       "Joseph",
        "Wyatt",      "David",      "Leo",         "Luke",       "Julian",     "Hudson",     "Grayson",
        "Matthew",    "Ezra",       "Gabriel",     "Carter",     "Isaac",      "Jayden",     "Luca",
        "Anthony",    "Dylan",      "Lincoln",     "Thomas",     "Maverick",   "Elias",      "Josiah",
        "Charles",    "Caleb",      "Christopher", "Ezekiel",    "Miles",      "Jaxon",      "Isaiah",
        "Andrew",     "Joshua",     "Nathan",      "Nolan",      "Adrian",     "Cameron",    "Santiago",
        "Eli",        "Aaron",      "Ryan",        "Angel",      "Cooper",     "Waylon",     "Easton",
        "Kai",        "Christian",  "Landon",      "Colton",     "Roman",      "Axel",       "Brooks",
        "Jonathan",   "Robert",     "Jameson",     "Mattia",     "Lorenzo",    "Tomás",      "Kofi",
        "Matteo",     "Hugo",       "Arthur",      "Louis",      "Raphaël",    "Jules",      "Émile",
        "Lukas",      "Felix",      "Jonas",       "Maximilian", "Søren",      "Mikkel",     "Lars",
        "Björn",      "Erik",       "Emre",        "Yusuf",      "Mehmet",     "Burak",      "João",
        "Tiago",      "Rafael",     "Diego",       "Javier",     "Pablo",      "Minh",       "Quang",
        "Дмитрий",    "Алексей",    "Иван",        "Сергей",     "Михаил",     "Андрей",     "Никита",
        "Артём",      "Γιώργος",    "Νίκος",       "Δημήτρης",   "राहुल",       "अर्जुन",       "विक्रम",
        "أحمد",       "محمد",       "عمر",         "健太",       "翔太",       "大輝",       "伟",
        "磊",         "민준",       "서준",        "도윤",       "player4821", "Player1093", "PLAYER7710",
        "player3356", "Player9042", "player6618",  "PLAYER2087",
    };
}

// Works like Male, with its own list and its own size noted in the header. The sizes differ, so an
// index drawn for one list must not be used on the other.
std::vector<std::string> AIPlayerNames::Female() {
    // Entries that look alike, such as "Chloe" and "Chloé", are different strings and count as two
    // names. In UTF-8 an accented or non-Latin letter takes several bytes, so size() on a name is
    // not its number of letters.
    return {
        "Olivia",     "Emma",       "Charlotte",  "Amelia",  "Sophia",     "Mia",        "Isabella",
        "Ava",        "Evelyn",     "Luna",       "Harper",  "Sofia",      "Camila",     "Eleanor",
        "Elizabeth",  "Violet",     "Scarlett",   "Emily",   "Hazel",      "Lily",       "Gianna",
        "Aurora",     "Penelope",   "Aria",       "Nora",    "Chloe",      "Ellie",      "Mila",
        "Avery",      "Layla",      "Abigail",    "Ella",    "Isla",       "Eliana",     "Nova",
        "Madison",    "Zoe",        "Ivy",        "Grace",   "Lucy",       "Willow",     "Emilia",
        "Riley",      "Naomi",      "Victoria",   "Stella",  "Elena",      "Hannah",     "Valentina",
        "Maya",       "Giulia",     "Chiara",     "Léa",     "Manon",      "Chloé",      "Inès",
        "Anna",       "Lena",       "Marie",      "Ingrid",  "Freja",      "Astrid",     "Saga",
        "Elif",       "Zeynep",     "Ayşe",       "Beatriz", "Mariana",    "Lucía",      "Carmen",
        "Linh",       "Thảo",       "Amara",      "Nadia",   "Анастасия",  "Мария",      "Дарья",
        "Екатерина",  "Ольга",      "Татьяна",    "Ελένη",   "Μαρία",      "प्रिया",      "अनन्या",
        "फ़ातिमा",     "ليلى",       "مريم",       "さくら",  "結衣",       "美咲",       "芳",
        "丽",         "서연",       "지우",       "하은",    "player5274", "Player8160", "PLAYER3391",
        "player7045", "Player2518", "PLAYER6902",
    };
}

}  // namespace game

#pragma once
// The placeholder names of the twenty character types, by type: the texts "CharacterType..Name"
// and the faces of the portraits carry them.
namespace placeholder {

constexpr int kCharacterNameCount = 20;
constexpr const char* kCharacterNames[kCharacterNameCount] = {
    "Amos", "Bella", "Cyrus", "Dora", "Elias", "Freya", "Gideon", "Hana", "Ivo", "Jola",
    "Kasper", "Lena", "Milo", "Nadia", "Otto", "Pia", "Quentin", "Rosa", "Stellan", "Talia",
};

}  // namespace placeholder

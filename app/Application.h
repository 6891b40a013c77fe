#pragma once
// Minimal declaration of the application object, only what the save files call.
class TSaveArchive;

class TApplication {
public:
    void Save(TSaveArchive* archive);
    void Load(TSaveArchive* archive);
};

#include "app/Application.h"
#include "app/SaveGame.h"
#include "core/SaveArchive.h"

void SaveWholeGame(TSaveArchive* archive, TApplication* application) {
    archive->WriteInt(1);
    application->Save(archive);
    const TSaveSection& camp = TSaveGame::GetSections()[kSectionCampSimulation];
    if (camp.save) camp.save(archive);
}

void LoadWholeGame(TSaveArchive* archive, TApplication* application) {
    archive->SkipInt(1);  // the marker is not tested: any value loads the same
    application->Load(archive);
    // Clears the world and starts a new game before laying the saved values over it.
    const TSaveSection& camp = TSaveGame::GetSections()[kSectionCampSimulation];
    if (camp.load) camp.load(archive);
}

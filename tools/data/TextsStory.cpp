#include "tools/data/TextsStory.h"

#include <cstring>

namespace {

struct TStoryText {
    const char* key;
    const char* text;
};

// In the order the story shows them. The guide (character 20), the cook (22) and the surveyor
// (21) open the camp in the valley of the ruins.
const TStoryText kStory[] = {
    // The opening scene.
    {"CutsceneBubble9F35", "Spring. A quiet valley in the hills, far from any road."},
    {"CutsceneBubble0", "Here it is: the valley of the old ruins."},
    {"CutsceneBubble1_1", "It is so quiet here."},
    {"CutsceneBubble1_2", "I will get the kitchen going."},
    {"CutsceneBubble2", "Good. The others will come soon."},
    // The second scene.
    {"CutsceneBubble3", "Look, our surveyor is here at last."},
    {"CutsceneBubble4", "I saw stones on the path. Cut stones!"},
    {"CutsceneBubble5", "Then we dig tomorrow. First, dinner."},
    {"StoryHeader00", "The empty valley"},
    {"StoryText00", "The guide, the cook and the surveyor\nset up camp in the valley of the ruins."},
    // The crew's scene.
    {"CutsceneBubble6_1", "We made it! Where do we start?"},
    {"CutsceneBubble6_2", "I smell soup. First we eat."},
    // The crew's arrival: the rest of the prologue.
    //
    // The tutorial: the camera.
    {"MessageInstructions00", "Look around the camp: move the view to the edges of the valley."},
    {"MoveCamera", "Look around the camp."},
    // The tutorial: orders, surveying and digging.
    {"MessageInstructions01", "Press on the surveyor and drag: that is how you give orders."},
    {"MoveCharacter", "Give the surveyor an order."},
    {"MessageInstructions02", "Drag the surveyor onto open ground to look for a dig site."},
    {"Survey", "Look for a dig site."},
    {"MessageInstructions02_done", "Well done! The surveyor is at work."},
    {"MessageInstructions02_1", "A dig site! Drag the excavator onto it to dig."},
    {"Excavate", "Dig at the dig site."},
    // The tutorial: carrying, brushing, analyzing.
    {"MessageInstructions03", "A find lies at the dig site. Drag a worker onto it to carry it."},
    {"Carry", "Carry the find."},
    {"MessageInstructions03_done", "Good. The worker takes the find to the brushing table."},
    {"MessageInstructions03_0", "Drag the brusher onto the brushing table to clean the find."},
    {"Brush", "Clean the find."},
    {"MessageInstructions03_0_done", "Clean! Now it goes to the analyzing table."},
    {"MessageInstructions03_1", "Drag the analyst onto the analyzing table to study the find."},
    {"Analyze", "Study the find."},
    {"MessageInstructions03_1_done", "Well done! The find is safe in the camp's store."},
    // The tutorial: food and sleep.
    {"TutorialMessage07", "A worker is hungry. Drag the worker onto the dining table."},
    {"FeedCharacter", "Pick up the hungry worker."},
    {"FeedCharacter1", "Let the worker eat at the dining table."},
    {"TutorialMessage08", "A worker is worn out. Drag the worker onto the sleeping tent."},
    {"SleepCharacter", "Let the tired worker sleep."},
    // The tutorial: the gate.
    {"TutorialMessage09", "The old gate lies under the sand. Drag the excavator onto it."},
    {"Gate", "Restore the old gate."},
    {"Gate0", "Dig the gate free."},
    {"TutorialMessage10", "The stones are free. Drag the brusher onto the gate to clean them."},
    {"Gate1", "Clean the gate's stones."},
    {"TutorialMessage11", "The gate is clean. Now find its four pieces in the dig sites."},
    {"Gate2", "Find the gate's pieces."},
    {"TutorialMessage18", "The gate is ready. Press its button and put the pieces in place."},
    // The tutorial: cooking and the fortune flower.
    {"TutorialMessage21", "Hungry workers need food. Drag the cook onto a station of the cooking tent."},
    {"Cook", "Cook a meal."},
    {"TutorialMessage22", "A fortune flower is in bloom. Drag a worker onto it to pick it."},
    {"FortuneFlower", "Pick the fortune flower."},
    {"TutorialMessage23", "Take the flower to the fortune teller's tent."},
    {"FortuneFlower1", "Visit the fortune teller."},
    {"TutorialMessage24", "The fortune teller read the flower and paid the camp for it."},
    // The tutorial: hiring in the journal.
    {"TutorialMessage19", "More hands dig faster. You can hire workers in the journal."},
    {"Hire", "Hire a worker."},
    {"TutorialMessage20", "Choose a worker on this page and press Hire. A bed must be free."},
    {"TutorialMessage35", "This is the camp's journal. Its pages open as the story goes on. Click to go back."},
    // The tutorial: upgrading in the journal.
    {"TutorialMessage25", "Better tents make faster workers. You can upgrade them in the journal."},
    {"Upgrade1", "Upgrade a tent."},
    {"TutorialMessage26", "Choose a tent on this page and press Upgrade."},
    // The tutorial's further steps, the gate's hints and the reminders.
    //
    // The dog.
    {"EnterAnimalName", "A dog has come to stay at the camp. What is its name?"},
    {"TutorialMessage30", "%s lives at the camp now. When %s needs you, click on the dog."},
    {"TutorialMessage28", "%s wants your attention. Click on %s to pet the dog."},
    // The camp's life: the dog, friendships and love, visitors, the crew's scenes.
    //
    // The gate's puzzle.
    {"MessageFirstMinigameInstructions", "Put the pieces of the gate back in place. Drag a piece onto its spot."},
    {"TutorialMessage27", "The gate stands again! The path behind it is open, and a museum paid the camp."},
    {"Continue1", "Explore the new part of the valley."},
    {"StoryHeader01", "The old gate"},
    {"StoryText01", "Behind the restored gate a path leads\nup the valley, to a spring among the stones."},
    // The spring.
    {"Spring", "Restore the old spring."},
    {"TutorialMessage29", "Up the path an old spring lies buried. New dig sites wait beside it."},
    {"Spring1", "Clean and study the spring's stones."},
    {"TutorialMessage31", "The spring is dug free. Drag the brusher onto it to clean its stones."},
    {"TutorialMessage32", "The stones are clean. Drag two analysts onto the spring to study them."},
    {"TutorialMessage33", "The spring is studied. Now find its pieces in the new dig sites."},
    {"TutorialMessage34", "The spring is ready. Press its button and put the pieces in place."},
    // The spring's scene, puzzle and reward; the library; the fountain.
    // The gate's scene (story page 1 replays it): the guide, the surveyor, the cook, a digger.
    {"CutsceneBubble9B0", "The gate is open again. Well done, all of you!"},
    {"CutsceneBubble9B1_1", "The path behind it climbs to an old spring."},
    {"CutsceneBubble9B1_2", "Fresh water for my kitchen? Wonderful!"},
    {"CutsceneBubble9B1_3", "Then let us dig the spring free."},
    // The spring restored: its scene, the library's specialists, the library studied.
    {"StoryHeader02", "The old spring"},
    {"StoryText02", "Water runs again from the old spring,\nclear and cold, as it did long ago."},
    {"StoryHeader03", "The way to the library"},
    {"StoryText03", "Above the spring stands an old library,\nhalf buried, full of broken shelves."},
    {"CutsceneBubble9B2_1", "Listen! The spring is running again."},
    {"CutsceneBubble9B2_2", "Cold and clear. The best water in the valley."},
    {"CutsceneBubble9B2_3", "Look up there: old walls. A library, maybe?"},
    {"CutsceneBubble9B3", "Let us get to work, then!"},
    {"Library", "Restore the old library."},
    {"TutorialMessage60", "Three specialists came to the camp. Hire them in the journal."},
    {"CutsceneBubble9F4", "Welcome! The library needs good hands."},
    {"CutsceneBubble9F6", "We heard of your finds down in the town."},
    {"CutsceneBubble9F7", "It needs two surveyors and two analysts."},
    {"CutsceneBubble9F8", "Then hire us, and we start today."},
    {"CutsceneBubble9B4", "These shelves held hundreds of old scrolls."},
    {"CutsceneBubble9F0", "Look at these carvings!"},
    {"CutsceneBubble9F1", "They tell how the library was built."},
    {"CutsceneBubble9F3", "Now we need its lost pieces."},
    {"TutorialMessage61", "The library is studied. Find its pieces and press its button."},
    // The library restored: its scene points to the fountain.
    {"StoryHeader04", "The old library"},
    {"StoryText04", "The library stands again. Among its scrolls\nlies a map of the whole valley."},
    {"StoryHeader05", "The map of the fountain"},
    {"StoryText05", "The map shows a great fountain\nhigher up, where the old town was."},
    {"CutsceneBubble9F9", "This old map shows the whole valley."},
    {"CutsceneBubble9F10", "There, higher up: a great fountain."},
    {"CutsceneBubble9F11", "A fountain? I could cook with a view!"},
    {"CutsceneBubble9F13", "We will need a master surveyor."},
    // The fountain.
    {"AFountain", "Restore the fountain."},
    {"TutorialMessage62", "A master surveyor came to the camp. Hire the newcomer in the journal."},
    {"CutsceneBubble9F14", "Hello! I hear the camp needs a surveyor."},
    {"CutsceneBubble9F15", "I have read the ground of a hundred digs."},
    {"CutsceneBubble9F16", "Good. The fountain asks for two master surveyors."},
    {"PanScene2_0", "Hire me in the journal, and I start today."},
    {"StoryHeader06", "The fountain"},
    {"StoryText06", "Under the dust, the fountain's basin\nis carved with the old town's story."},
    {"PanScene2_1", "The basin is clean at last."},
    {"PanScene2_2", "The carvings show the old town's feasts."},
    {"PanScene2_3", "Its pieces must lie in the new dig sites."},
    {"MessageFirstMinigameInstructions1", "Each piece has one place in the fountain."},
    {"MessageFirstMinigameInstructions2", "Drag each piece onto its spot."},
    {"TutorialMessage63", "The fountain is studied. Find its pieces and press its button."},
    {"StoryHeader07", "Water in the town"},
    {"StoryText07", "The fountain plays again, and the path\nleads on to two old towers."},
    //
    // The ziggurats and the waterfall.
    //
    // The first chamber, the throne and the end.
    //
};

}  // namespace

const char* FindStoryText(const char* key) {
    for (const TStoryText& t : kStory)
        if (strcmp(t.key, key) == 0) return t.text;
    return nullptr;
}

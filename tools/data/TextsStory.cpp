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
    //
    // The ziggurats and the waterfall. The two towers past the fountain (story page 8 replays
    // the scene): the guide, the surveyor and the echo of the right ziggurat.
    {"CutsceneBubble9F17", "Two old towers, as the\nfountain's carvings tell."},
    {"CutsceneBubble9F18", "Hello up there!"},
    {"CutsceneBubble9F19", "...up there... up there..."},
    {"CutsceneBubble9F20", "The right one first.\nIt needs master surveyors."},
    {"StoryHeader08", "The two towers"},
    {"StoryText08", "Past the fountain stand two old towers:\nthe ziggurats of the old town."},
    {"TutorialMessage65", "A master surveyor came for the right\nziggurat. Hire the newcomer in the\njournal."},
    {"RightZikkurat", "Restore the right ziggurat."},
    {"RightZikkurat1", "Clean and study the ziggurat's stones."},
    // The right ziggurat studied, its reminder and its puzzle.
    {"RightZikkurat2", "Find the right ziggurat's pieces."},
    {"CutsceneBubble9F21", "The ziggurat's stones\nare studied."},
    {"CutsceneBubble9F22", "Each step held a carved\nstone once."},
    {"CutsceneBubble9F23", "Five are missing. They\nlie in the dig sites."},
    {"CutsceneBubble9F24", "The ziggurat's pieces\nare nearly all found."},
    {"StoryHeader09", "The right ziggurat"},
    {"StoryText09", "The right ziggurat stands again.\nFrom its top the left one can be seen."},
    {"LeftZikkurat", "Restore the left ziggurat."},
    {"TutorialMessage66", "The right ziggurat is restored! A\ndigger for the left one waits in the\njournal."},
    // The right ziggurat restored: the guide on its top.
    {"CutsceneBubble9F25", "The right ziggurat\nstands again!"},
    {"CutsceneBubble9F26", "From up here I can see\nthe left one."},
    {"CutsceneBubble9F27", "It is older, and its\nstones are harder."},
    {"CutsceneBubble9F28", "We will need more\nhands for it."},
    // The left ziggurat: the guide, the surveyor and the cook.
    {"StoryHeader10", "The left ziggurat"},
    {"StoryText10", "The left ziggurat is older than the right,\nand its stones are harder to read."},
    {"CutsceneBubble9F29", "I brought soup up the\nsteps. Eat, all of you!"},
    {"CutsceneBubble9F30", "Look there: the\nleft ziggurat."},
    {"CutsceneBubble9F31_1", "Its survey needs\nthree masters."},
    {"CutsceneBubble9F31_2", "Then they will need\nmore soup."},
    {"LeftZikkurat1", "Clean and study the left ziggurat's stones."},
    // The left ziggurat studied and restored.
    {"CutsceneBubble9F32", "The left ziggurat\nis studied."},
    {"CutsceneBubble9F33", "Its carvings count the\nyears of the town."},
    {"CutsceneBubble9F34", "Its five pieces lie in\nthe new dig sites."},
    {"LeftZikkurat2", "Find the left ziggurat's pieces."},
    {"TutorialMessage68", "The left ziggurat is studied. Find its\npieces and press its button."},
    {"Waterfall", "Restore the waterfall."},
    {"TutorialMessage67", "The left ziggurat is restored! Two\nmasters for the waterfall wait in the\njournal."},
    // The sound of water (story page 11 replays the scene): the guide and the surveyor.
    {"CutsceneBubbleE0_1", "Listen. Can you hear it?"},
    {"CutsceneBubbleE0_2", "Water! A waterfall,\nbehind the rocks."},
    {"CutsceneBubbleE1_1", "The old town's water\ncame from there."},
    {"CutsceneBubbleE1_2", "Then that is where\nwe go next."},
    {"StoryHeader11", "The sound of water"},
    {"StoryText11", "From the top of the left ziggurat\nthe crew heard a waterfall."},
    // The waterfall: dry, its channel blocked.
    {"StoryHeader12", "The dry waterfall"},
    {"StoryText12", "The waterfall that fed the old town is dry:\nstones block its carved channel."},
    {"CutsceneBubbleE2", "Here is the waterfall,\nbut it is dry."},
    {"CutsceneBubbleE3", "Drip... drip..."},
    {"CutsceneBubbleE4", "The channel is blocked\nwith stones."},
    {"CutsceneBubbleE5", "Free it, and the water\nwill run again."},
    {"Waterfall1", "Clean and study the channel's stones."},
    // The waterfall studied and restored.
    {"CutsceneBubbleE6", "The channel's stones\nare studied."},
    {"CutsceneBubbleE7", "Our store holds the\npieces of six buildings."},
    {"CutsceneBubbleE8", "The waterfall's pieces\nmust lie by the water."},
    {"Waterfall2", "Find the waterfall's pieces."},
    {"MessageChapter7Waterfall", "The waterfall's channel is studied.\nIts five pieces lie in the dig sites\nby the water."},
    {"CutsceneBubbleE9", "Listen! The water\nruns again!"},
    {"PanScene3_0", "The old channel fills,\nstone by stone."},
    {"PanScene3_1", "And look: behind the\nwater, a door."},
    {"PanScene3_2", "A door into the rock.\nA first chamber?"},
    {"StoryHeader13", "The waterfall runs again"},
    {"StoryText13", "Water runs down the old channel again,\nand behind it a door shows in the rock."},
    {"TutorialMessage69", "The waterfall runs again! Behind it\na door leads into the rock."},
    // The first chamber, the throne and the end.
    //
};

}  // namespace

const char* FindStoryText(const char* key) {
    for (const TStoryText& t : kStory)
        if (strcmp(t.key, key) == 0) return t.text;
    return nullptr;
}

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
    // The ziggurats and the waterfall.
    //
    // The first chamber, the throne and the end.
    // The chamber behind the waterfall: the guide (20) and the surveyor (21) find its door.
    {"CutsceneBubbleE10_1", "The water has stopped! See the cliff?"},
    {"CutsceneBubbleE10_2", "There is a door in the rock. A chamber!"},
    {"CutsceneBubbleE12", "Look at that!"},
    {"CutsceneBubbleE11", "Hooray!"},
    {"StoryHeader14", "The door behind the waterfall"},
    {"StoryText14", "Where the waterfall came down, a door\nin the cliff leads into a buried chamber."},
    {"FirstChamber", "Restore the first chamber."},
    {"TutorialMessage70", "Three master workers want to join the crew.\nHire them in the journal."},
    // The chamber is studied: voices at its walls.
    {"CutsceneBubbleE13_1", "Signs cover every wall in here."},
    {"CutsceneBubbleE13_2", "They tell of a king and his throne."},
    {"FirstChamber1", "Find the chamber's pieces."},
    {"TutorialMessage71", "The chamber is studied. Find its five\npieces in the new dig sites."},
    {"StoryHeader15", "The signs on the walls"},
    {"StoryText15", "The chamber's walls tell of a king\nwho sat on a throne high above the valley."},
    {"FirstChamber2", "Put the chamber's pieces in place."},
    // The chamber stands again: the guide and the cook (22) see the way up the hill.
    {"CutsceneBubbleE14", "We did it!"},
    {"CutsceneBubbleE15", "Up the hill! The way is open."},
    {"StoryHeader16", "The first chamber"},
    {"StoryText16", "The chamber stands again, and a path\nleads up the hill to the old throne hall."},
    // The throne: the new surveyor (13) shows the way.
    {"CutsceneBubbleE16_1", "There it is: the old king's throne."},
    {"StoryHeader17", "The way to the throne"},
    {"StoryText17", "At the top of the valley the throne hall\nlies under the sand, waiting for the crew."},
    {"Throne", "Restore the throne."},
    {"MessageChapter9Throne", "The throne hall is the last ruin of the valley.\nTwo more masters have come to help:\nhire them in the journal."},
    {"CutsceneBubbleE16_2", "Every stone of it still lies here."},
    {"Throne1", "Find the throne's pieces."},
    {"TutorialMessage72", "The throne is studied. Find its six pieces:\nmost of them lie in the dig sites up the hill."},
    {"Throne2", "Put the throne's pieces in place."},
    // The end: the throne's page, the look over the valley, the farewell.
    {"StoryHeader18", "The throne of the old kings"},
    {"StoryText18", "The throne stands in its hall again,\nand every ruin of the valley is restored."},
    {"TutorialMessage73", "The throne stands again! Every ruin\nof the valley is restored."},
    {"PanScene4_0", "High above the valley, the throne hall stands again."},
    {"PanScene4_1", "Below it, the chamber behind the waterfall."},
    {"PanScene4_2", "Across the valley, the old stones are whole once more."},
    {"PanScene4_3", "And down by the path, the camp where it all began."},
    {"PanScene4_add", "The valley of the ruins has told its story."},
    {"CutsceneBubbleE17_1", "The valley has told us its story."},
    {"CutsceneBubbleE17_2", "Thank you all. What a summer it was!"},
    {"PanScene1_3", "The empty valley is empty no more."},
};

}  // namespace

const char* FindStoryText(const char* key) {
    for (const TStoryText& t : kStory)
        if (strcmp(t.key, key) == 0) return t.text;
    return nullptr;
}

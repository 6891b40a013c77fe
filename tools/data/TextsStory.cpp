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
    // The crew's arrival: the first evening, the guide (20) alone by the fire.
    {"PanScene1_0", "The first evening in the valley."},
    {"CutsceneBubble2E0", "The first day is over. The others are asleep."},
    {"CutsceneBubble2E1", "The porter carried the crew's tents up today."},
    {"CutsceneBubble2E2", "Tomorrow the crew comes up the valley."},
    {"CutsceneBubble2E3", "Then the old stones will have company."},
    // The next morning: the cook (22), the guide, the porter (23), the surveyor (21).
    {"CutsceneBubble2M0", "Up, all of you! The sun is over the hills."},
    {"CutsceneBubble2M1", "The tables are set. The crew will be hungry."},
    {"CutsceneBubble2M2", "I put out benches for the tired ones."},
    {"CutsceneBubble2M3", "I see dust on the valley path."},
    {"CutsceneBubble2M4", "That is the crew. Right on time."},
    {"CutsceneBubble2M5_1", "More mouths, more soup."},
    {"CutsceneBubble2M5_2", "I will need a real kitchen."},
    {"CutsceneBubble2M6", "My work is done. Good luck with the old stones!"},
    // The excavator (4) and the brusher (9) arrive.
    {"PanScene1_2", "The crew comes up the valley path."},
    {"CutsceneBubble7", "Is this the camp? We walked all night."},
    {"CutsceneBubble8", "Welcome! Your tent stands by the big rock."},
    {"CutsceneBubble9", "And where are the brushing tables?"},
    {"CutsceneBubble10_1", "One stands by the path. More wait at the tent."},
    {"CutsceneBubble10_2", "Good. Old stones need soft brushes."},
    {"CutsceneBubble10_3", "And strong arms. I brought those."},
    // The analyst (18) arrives.
    {"CutsceneBubble11_1", "Wait for me! These boxes are heavy."},
    {"CutsceneBubble11_2", "What is in them?"},
    {"CutsceneBubble12", "Lenses, books and my notes. Careful!"},
    {"CutsceneBubble13_1", "Our analyst can tell how old a find is."},
    {"CutsceneBubble13_2", "To the year, if the stones let me."},
    // The crew's surveyor (0) arrives.
    {"CutsceneBubble14_1", "I came over the pass and mapped the valley."},
    {"CutsceneBubble14_2", "There are dig sites all around the camp."},
    {"CutsceneBubble15", "Then show us where to dig!"},
    {"CutsceneBubble16", "Soon. My tent goes up first."},
    // The cook's hand (19) arrives last.
    {"CutsceneBubble17", "The last one up, as always. Is lunch ready?"},
    {"CutsceneBubble18", "The cook is waiting for you in the big tent."},
    {"CutsceneBubble19", "Then I will light the stoves. And look: a fortune teller!"},
    // The crew's scene.
    {"CutsceneBubble6_1", "We made it! Where do we start?"},
    {"CutsceneBubble6_2", "I smell soup. First we eat."},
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
    //
};

}  // namespace

const char* FindStoryText(const char* key) {
    for (const TStoryText& t : kStory)
        if (strcmp(t.key, key) == 0) return t.text;
    return nullptr;
}

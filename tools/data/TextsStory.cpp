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
    {"MessageInstructions00", "Look around the camp: move the view to\nthe edges of the valley."},
    {"MoveCamera", "Look around the camp."},
    // The tour of the camp after the camera lesson.
    {"MessadgePan1", "The old gate, half under\nthe sand."},
    {"MessadgePan2", "The work tents: brushing\nand analyzing."},
    {"MessadgePan3", "The fortune teller's\ntent."},
    // The orders scene.
    {"CutsceneBubble3B0_1", "Everyone is here. Time\nto work!"},
    {"CutsceneBubble3B0_2", "Each worker waits for\nyour orders."},
    {"CutsceneBubble3B1", "Pick me up and drop me\nwhere I should work."},
    {"CutsceneBubble3B2", "I look for dig sites on\nopen ground."},
    {"CutsceneBubble3B3", "Let us begin with the\nsurveyor."},
    // The tutorial: orders, surveying and digging.
    {"MessageInstructions01", "Press on the surveyor and drag: that is\nhow you give orders."},
    {"MoveCharacter", "Give the surveyor an order."},
    {"MessageInstructions02", "Drag the surveyor onto open ground to\nlook for a dig site."},
    {"CutsceneBubble4E10", "Where shall I go?"},
    {"Survey", "Look for a dig site."},
    {"CutsceneBubble4E11", "Nothing here. I will\nlook elsewhere."},
    {"MessageInstructions02_done", "Well done! The surveyor is at work."},
    {"MessageInstructions02_1", "A dig site! Drag the excavator onto it\nto dig."},
    {"Excavate", "Dig at the dig site."},
    {"MessageInstructions02_2", "Digging takes a while. The excavator\nworks on alone."},
    {"Excavate1", "Dig until the find comes up."},
    {"MessageInstructions02_3", "Keep digging: the find comes up when the\nsite is dug deep enough."},
    // The tutorial: carrying, brushing, analyzing.
    {"MessageInstructions03", "A find lies at the dig site. Drag a\nworker onto it to carry it."},
    {"Carry", "Carry the find."},
    {"MessageInstructions03_done", "Good. The worker takes the find to the\nbrushing table."},
    {"MessageInstructions03_0", "Drag the brusher onto the brushing table\nto clean the find."},
    {"Brush", "Clean the find."},
    {"Brush1", "Wait while the find is cleaned."},
    {"MessageInstructions03_0_done", "Clean! Now it goes to the analyzing\ntable."},
    {"MessageInstructions03_1", "Drag the analyst onto the analyzing\ntable to study the find."},
    {"Analyze", "Study the find."},
    {"Analyze1", "Wait while the find is studied."},
    {"MessageInstructions03_1_done", "Well done! The find is safe in the\ncamp's store."},
    // The collections scene and lesson.
    {"CutsceneBubble4B0", "Our first find! It is\nvery old."},
    {"CutsceneBubble4Bz", "Finds that belong\ntogether make a\ncollection."},
    {"CutsceneBubble4B1_1", "A full collection earns\na museum grant."},
    {"CutsceneBubble4B1_2", "Then we can pay more\nhands."},
    {"TutorialMessage36", "The panel shows a collection. Point at\nit to see what it still lacks."},
    {"CutsceneBubble4E14", "The museum has our first\ncollection!"},
    // The tutorial: food and sleep.
    {"TutorialMessage07", "A worker is hungry. Drag the worker onto\nthe dining table."},
    {"FeedCharacter", "Pick up the hungry worker."},
    {"FeedCharacter1", "Let the worker eat at the dining table."},
    {"CutsceneBubble4E15", "Take a bowl and sit at\nthe table."},
    {"TutorialMessage08", "A worker is worn out. Drag the worker\nonto the sleeping tent."},
    {"SleepCharacter", "Let the tired worker sleep."},
    {"TutorialMessage37", "A tired worker can also nap on a bench.\nPick one and drop it there."},
    {"NapCharacter", "Let a tired worker nap."},
    // The tutorial: the gate.
    {"CutsceneBubble4B4_1", "This is the old gate of\nthe valley."},
    {"CutsceneBubble4B4_2", "Its stones are still\nhere, under the sand."},
    {"CutsceneBubble4B5", "We dig it free, then\nclean the stones."},
    {"CutsceneBubble4B6", "Then we study them and\nput it back up."},
    {"TutorialMessage09", "The old gate lies under the sand. Drag\nthe excavator onto it."},
    {"Gate", "Restore the old gate."},
    {"Gate0", "Dig the gate free."},
    {"TutorialMessage10", "The stones are free. Drag the brusher\nonto the gate to clean them."},
    {"Gate1", "Clean the gate's stones."},
    {"TutorialMessage11", "The gate is clean. Now find its four\npieces in the dig sites."},
    {"Gate2", "Find the gate's pieces."},
    {"CutsceneBubble4E17_1", "Four pieces are missing\nfrom the gate."},
    {"CutsceneBubble4E0", "The gate is clean. Only\nits pieces are missing."},
    {"CutsceneBubble4E1", "They must lie in the dig\nsites nearby."},
    {"CutsceneBubble4E1_1", "Dig them up and we put\nthe gate together."},
    {"CutsceneBubble4E17_2", "A piece of the gate!\nKeep looking."},
    {"TutorialMessage18", "The gate is ready. Press its button and\nput the pieces in place."},
    // The tutorial: cooking and the fortune flower.
    {"CutsceneBubble4B2", "A hungry crew digs\nslowly."},
    {"CutsceneBubble4B3", "I cook here, and the\nfood store fills up."},
    {"TutorialMessage21", "Hungry workers need food. Drag the cook\nonto a station of the cooking tent."},
    {"Cook", "Cook a meal."},
    {"CutsceneBubble4E18", "Dinner is ready!"},
    {"CutsceneBubble4E2", "Look, the flowers are in\nbloom."},
    {"CutsceneBubble4E3_1", "The fortune teller reads\nthose flowers."},
    {"CutsceneBubble4E3_2", "And she pays well for a\ngood one."},
    {"TutorialMessage22", "A fortune flower is in bloom. Drag a\nworker onto it to pick it."},
    {"FortuneFlower", "Pick the fortune flower."},
    {"TutorialMessage23", "Take the flower to the fortune teller's\ntent."},
    {"FortuneFlower1", "Visit the fortune teller."},
    {"TutorialMessage24", "The fortune teller read the flower and\npaid the camp for it."},
    // The tutorial: hiring in the journal.
    {"CutsceneBubble4E4_1", "The valley is big. We\nneed more hands."},
    {"CutsceneBubble4E4_2", "Two workers came up the\npath today."},
    {"CutsceneBubble4E5", "You can hire them in the\ncamp's journal."},
    {"TutorialMessage19", "More hands dig faster. You can hire\nworkers in the journal."},
    {"Hire", "Hire a worker."},
    {"TutorialMessage20", "Choose a worker on this page and press\nHire. A bed must be free."},
    {"TutorialMessage35", "This is the camp's journal. Its pages\nopen as the story goes on. Click to go\nback."},
    // The tutorial: upgrading in the journal.
    {"TutorialMessage25", "Better tents make faster workers. You\ncan upgrade them in the journal."},
    {"Upgrade1", "Upgrade a tent."},
    {"TutorialMessage26", "Choose a tent on this page and press\nUpgrade."},
    {"TutorialMessage39", "This is the map of the valley. New parts\nopen as the crew restores its ruins."},
    // The tutorial's end and free play.
    {"CutsceneBubble4E6_1", "The camp runs well now."},
    {"CutsceneBubble4E6_2", "You know everything we\nknow."},
    {"CutsceneBubble4E7", "Restore the gate and the\nvalley opens."},
    {"CutsceneBubble4E8", "Good luck. We count on\nyou!"},
    {"FreePlay", "Run the camp your way."},
    {"TutorialMessage40", "The tutorial is over. Restore the ruins\nof the valley, one by one."},
    // The tutorial's further steps, the gate's hints and the reminders.
    //
    // The dog.
    {"EnterAnimalName", "A dog has come to stay at the camp. What is its name?"},
    {"TutorialMessage30", "%s lives at the camp now. When %s needs\nyou, click on the dog."},
    {"TutorialMessage28", "%s wants your attention. Click on %s to\npet the dog."},
    // The camp's life: the dog, friendships and love, visitors, the crew's scenes.
    //
    // The dog's finds and moods.
    {"TutorialMessage48", "%s found something! Click on the dog while it shows the find."},
    {"CutsceneBubble6E0", "Woof! Woof!"},
    {"TutorialMessage49", "%s waited in vain. Click on the dog while it shows a find."},
    {"CutsceneBubble6E1", "Wuff! More, please!"},
    // A stray dog comes to the camp.
    {"CutsceneBubble6E2", "Grr... woof?"},
    {"CutsceneBubble7E0", "Woof! Woof woof!"},
    {"CutsceneBubble7E1_1", "Another dog! Where did you come from?"},
    {"CutsceneBubble7E1_2", "You look hungry. I have a bone for you."},
    {"TutorialMessage53", "Every find %s shows you makes the dog a better finder."},
    // The digger and the brusher fall in love.
    {"TutorialMessage50", "The digger is in love! Let the digger pick a flower, then drop the digger by the brusher."},
    {"CutsceneBubble8B2", "I picked this flower for you."},
    {"CutsceneBubble8B3", "For me? It is lovely!"},
    {"CutsceneBubble8B4", "Will you walk with me tonight?"},
    {"CutsceneBubble8B5_1", "Yes. I would like that."},
    {"CutsceneBubble8B5_2", "Look at those two! Dinner for two tonight?"},
    {"CutsceneBubble8B6", "Have you seen the digger and the brusher?"},
    {"CutsceneBubble8B7_1", "Everybody has. They sit together at every meal."},
    {"CutsceneBubble8B7_2", "Good for them. Back to work now!"},
    // A flower is refused: the cook comforts.
    {"CutsceneBubble8B8", "Don't be sad. The valley has more than one flower."},
    {"CutsceneBubble8B9_1", "Here, a bowl of my best soup."},
    {"CutsceneBubble8B9_2", "Soup makes everything better."},
    // Visitors: the guide, a trader, a painter.
    {"CutsceneBubble8B10", "Hello again! I came to see your work."},
    {"CutsceneBubble8B11", "Come and look: the spring is free of sand!"},
    {"CutsceneBubble8E0_1", "The gate, the spring... You work wonders here."},
    {"CutsceneBubble8E0_2", "Did you hear? The guide is proud of us!"},
    {"CutsceneBubble8E0_3", "Good day! I hear you have fine finds."},
    {"CutsceneBubble8E1", "We do. The best of them go to the museum."},
    {"CutsceneBubble8E2_1", "Then I will buy the pots the museum leaves."},
    {"CutsceneBubble8E2_2", "My helper will carry the crates down."},
    {"CutsceneBubble8E3_1", "The trader paid well. Good for the camp!"},
    {"CutsceneBubble8E3_2", "What a view! I must paint these ruins."},
    {"CutsceneBubble8E3_3", "Stay if you like. Just don't paint on my finds!"},
    {"CutsceneBubble8E4", "I will put my tent up on the hill."},
    // The storm.
    {"CutsceneBubbleHurricane", "Look at the birds! A storm is coming."},
    {"CutsceneBubbleHurricane1", "Quick! Into the tents!"},
    {"CutsceneBubbleHurricane2", "Tie down the tools!"},
    {"CutsceneBubbleM0", "The wind takes everything on the ground!"},
    {"TutorialMessage51", "The storm is over. Look for what the wind left lying about."},
    // Celebrations.
    {"CutsceneBubbleM1_1", "The old gate stands again!"},
    {"CutsceneBubbleM3", "Music for the crew of the valley!"},
    {"CutsceneBubbleM4", "Eat, everybody! There is plenty."},
    {"CutsceneBubbleM5_1", "Now a dance for the two ziggurats!"},
    {"TutorialMessage52", "A happy crew works well. Let them eat, rest and enjoy the camp."},
    {"CutsceneBubbleM6_2", "The throne! We did it, all of us!"},
    {"EnjoyCharater", "Let the crew enjoy the evening."},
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

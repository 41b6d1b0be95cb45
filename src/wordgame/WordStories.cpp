/*
 * Holds a title and a short story for every level in Persian, English and Arabic, and hands them
 * out as one list per language, indexed by level. The source is a constant table with one row a
 * level, whose count and order are checked while compiling. At the first request Column copies
 * three columns of that table into string lists that last until the program ends. Pick then
 * chooses one by language number, or an empty list for an unknown number. Titles and Texts keep
 * separate lists but share the index, so the same position in both belongs to one story.
 */
#include "wordgame/WordStories.h"

#include <array>
#include <iterator>

#include "wordgame/WordLevels.h"

namespace {

// One level's story panel in the three builds. Every story happens in the same neighbourhood
// after the war, and each names the level's headline word (the first answer) in its own language.
//
// The English and Arabic builds have no level 20 and play the pigeon puzzle at level 30, so the
// story of level 30 brings the pigeons in next to the coral necklace in every language.
struct StoryRow {
    // Read only by the order check below. Column does not copy it into the lists, so at run time a
    // story's level is simply its position, and this number exists to prove that the position is
    // right.
    int level;
    // The six text fields share one type, so the compiler cannot tell a title from a story or one
    // language from another. Their order here is the order in which every row of kRows must give
    // its values.
    const char* faTitle;
    const char* faText;
    // Becomes list 1 of Titles. Rows are independent across languages, so a new wording here
    // reaches the English list alone, and the Persian and Arabic titles have to be changed by hand
    // if they should follow.
    const char* enTitle;
    // Long texts are written as several literals in a row, which the compiler joins with nothing
    // between them. The space at a break must therefore stand inside one of the pieces: in row 0
    // "let his " ends with it, and without it the player would read "hislittle bird".
    const char* enText;
    const char* arTitle;
    // Being last, this is the field left null when a row gives too few values. Dropping the comma
    // after "The Coin Jar" in row 1 would glue the title to its story, move the Arabic title into
    // enText and the Arabic story into arTitle, and leave nothing for this one. The row would
    // still compile, and both checks on the table would still pass, since they look only at the
    // number of rows and at their levels.
    const char* arText;
};

// The table must stay constexpr, because the static_asserts below read its size and its level
// numbers while compiling. Rows run from 0 to 60 with no gap in any language: the English and
// Arabic word tables have no level 20, yet row 20 carries their texts too. A level number thus
// works as an index everywhere, with no shift after 19, and level 21 finds "A Sky Full of Stars"
// at index 21. To add a level, append its row at the end and raise WordStories::kLevels with it.
constexpr StoryRow kRows[] = {
    {0, "در قفس باز شد",
     "جنگ که تمام شد، پیرمرد کوچه پیش از هر کاری در "
     "قفس را باز کرد و پرندهٔ کوچکش به آسمان آبی پر "
     "کشید.",
     "An Open Cage",
     "When the war ended, the old man in our lane did one thing first: he opened the cage and let his "
     "little bird fly into the blue.",
     "القفص المفتوح",
     "حين انتهت الحرب، كان أول ما فعله العجوز في حارتنا أن "
     "فتح القفص، فطار طائره الصغير إلى السماء الزرقاء."},
    {1, "قلک بچه‌ها",
     "بچه‌های کوچه شربت فروختند و اولین پول‌شان را روی هم "
     "گذاشتند تا برای زمین بازی یک توپ نو بخرند.",
     "The Coin Jar",
     "The children of the lane sold lemonade and "
     "pooled their first money to buy a new ball for "
     "the playground.",
     "حصالة الأطفال",
     "باع أطفال الحارة الشراب البارد، وجمعوا نقودهم الأولى "
     "ليشتروا كرة جديدة لساحة اللعب."},
    {2, "کلاس زیر آسمان",
     "مدرسه هنوز سقف ندارد، اما معلم زیر آسمان باز اولین درس "
     "را شروع کرد و صدای بچه‌ها کوچه را پر کرد.",
     "Class Under the Sky",
     "The school has no roof yet, but the teacher began the first lesson under the open sky, and the "
     "children's voices filled the lane.",
     "صف تحت السماء",
     "ما زالت المدرسة بلا سقف، لكن المعلمة بدأت الدرس "
     "الأول تحت السماء المفتوحة، فملأت أصوات الأطفال "
     "الحارة."},
    {3, "نان تازه",
     "نانوا شک داشت که کسی به محله برگردد؛ اما صبح روز "
     "اول، صف کوتاهی جلوی تنورش بسته شد و بوی نان تازه "
     "در کوچه پیچید.",
     "Fresh Bread",
     "The baker had his doubts that anyone would come back, but on the first morning a short queue stood "
     "by his oven, and the smell of fresh bread filled the air.",
     "خبز طازج",
     "كان الخباز في شك من أن يعود أحد، لكن طابورا قصيرا وقف أمام فرنه في الصباح الأول، وعمت رائحة الخبز "
     "الطازج الحارة."},
    {4, "باران اول",
     "اولین باران پاییز گرد و خاک را از بام‌ها شست و بچه‌ها "
     "با چکمه‌های پلاستیکی توی چاله‌ها پریدند.",
     "First Rain",
     "The first autumn rain washed the dust from the rooftops, and the children jumped in the puddles in "
     "their rubber boots.",
     "المطر الأول",
     "غسل المطر الأول في الخريف الغبار عن السطوح، وقفز "
     "الأطفال في البرك بأحذيتهم المطاطية."},
    {5, "آسیاب می‌چرخد",
     "پره‌های آسیاب کنار رود دوباره چرخیدند و اولین کیسهٔ "
     "آرد، سفید و گرم، به نانوایی محله رسید.",
     "The Mill Turns",
     "The mill by the river turned again, and the first sack of flour, white and warm, reached the "
     "neighbourhood bakery.",
     "الطاحونة تدور",
     "دارت الطاحونة عند النهر من جديد، ووصل أول كيس طحين "
     "أبيض دافئ إلى مخبز الحي."},
    {6, "کاموای قرمز",
     "مادربزرگ کنار پنجره نشست و از یک گلولهٔ کاموای قرمز، "
     "برای نوه‌اش شال‌گردنی گرم بافت.",
     "Red Wool",
     "Grandmother sat by the window and, from a ball of red wool, knitted a warm scarf for her grandson.",
     "الصوف الأحمر",
     "جلست الجدة قرب النافذة، وحاكت من كبة صوف حمراء وشاحا "
     "دافئا لحفيدها."},
    {7, "بازگشت",
     "خانواده‌ها از شهرهای دور و نزدیک کشور یکی‌یکی به "
     "محله برگشتند و پنجره‌های تاریک دوباره روشن شد.",
     "Coming Home",
     "From every corner of the country, families came back to the neighbourhood one by one, and dark "
     "windows lit up again.",
     "العودة",
     "من كل أنحاء البلاد عادت العائلات إلى الحي واحدة تلو "
     "الأخرى، فأضاءت النوافذ المظلمة من جديد."},
    {8, "لانهٔ تازه",
     "پرنده‌ای زیر ناودان خانه‌ای تازه‌ساز لانه ساخت. "
     "صاحب‌خانه خندید و گفت: «پس اینجا دوباره خانه شده "
     "است».",
     "A New Nest",
     "A bird built its nest under the gutter of a newly built house. The owner laughed and said it meant "
     "the place was a home again.",
     "عش جديد",
     "بنى طائر عشه تحت مزراب بيت جديد. ضحك صاحب البيت وقال: "
     "هذا يعني أن المكان عاد بيتا."},
    {9, "نهال کوچک",
     "بچه‌های مدرسه در میدان محله یک درخت کوچک کاشتند و قرار "
     "گذاشتند هر هفته به نوبت آبش بدهند.",
     "A Young Tree",
     "The schoolchildren planted a small tree in the neighbourhood square and agreed to take turns "
     "watering it every week.",
     "شجرة صغيرة",
     "زرع تلاميذ المدرسة شجرة صغيرة في ساحة الحي، واتفقوا "
     "على أن يسقوها بالتناوب كل أسبوع."},
    {10, "مغازه‌ای به نام امید",
     "بقال سر کوچه مغازه‌اش را دوباره باز کرد و اسمش را "
     "گذاشت «امید»؛ همسایه‌ها اولین مشتری‌هایش بودند.",
     "A Shop Called Hope",
     "The grocer on the corner reopened his shop and named it Hope; the neighbours were his very first "
     "customers.",
     "دكان اسمه الأمل",
     "أعاد البقال في رأس الحارة فتح دكانه وسماه «الأمل»، "
     "وكان الجيران أول زبائنه."},
    {11, "تاک کهنه",
     "تاک کهنهٔ حیاط که همه خیال می‌کردند خشک شده، امسال "
     "دوباره خوشه‌های انگور داد.",
     "The Old Vine",
     "The old vine in the courtyard, which everyone thought had died, gave bunches of grapes again this "
     "year.",
     "الدالية القديمة",
     "الدالية القديمة في الفناء، التي ظن الجميع أنها يبست، "
     "أعطت عناقيد العنب من جديد هذا العام."},
    {12, "آب زلال",
     "لوله‌کش محله روی شیر آب میدان یک فیلتر نو بست و حالا "
     "همه از آن آب زلال و خنک می‌نوشند.",
     "Clear Water",
     "The neighbourhood plumber fitted a new filter to the tap in the square, and now everyone drinks "
     "cool, clear water from it.",
     "ماء صاف",
     "ركب سباك الحي مرشحا جديدا على صنبور الساحة، والآن يشرب "
     "الجميع منه ماء صافيا باردا."},
    {13, "پرستوها برگشتند",
     "با آمدن هوای گرم، پرستوها از سفر برگشتند و غروب‌ها "
     "بالای کوچه چرخ می‌زنند؛ انگار دل آن‌ها هم برای خانه "
     "تنگ شده بود.",
     "The Swallows Return",
     "With the warm weather the swallows came back, and at dusk they circle above the lane, as if they "
     "too had missed home.",
     "عودة السنونو",
     "مع قدوم الدفء عادت طيور السنونو، وصارت تحوم فوق الحارة "
     "عند الغروب، كأنها هي أيضا اشتاقت إلى البيت."},
    {14, "مهمان باغچه",
     "بچه‌ها در باغچهٔ پشت مدرسه یک خرگوش سفید پیدا کردند؛ "
     "برایش لانه‌ای ساختند و هر روز هویج تازه می‌آورند.",
     "A Garden Guest",
     "The children found a white rabbit in the garden behind the school; they built it a hutch and bring "
     "it fresh carrots every day.",
     "ضيف الحديقة",
     "وجد الأطفال أرنبا أبيض في الحديقة خلف المدرسة، فبنوا "
     "له بيتا صغيرا، ويحملون إليه الجزر الطازج كل يوم."},
    {15, "رادیوی پدربزرگ",
     "پدربزرگ در رادیوی قدیمی‌اش باتری نو گذاشت و اولین "
     "ترانه‌ای که پخش شد، همهٔ همسایه‌ها را به حیاط کشاند.",
     "Grandfather's Radio",
     "Grandfather put a new battery in his old radio, and the first song it played drew all the "
     "neighbours out into the courtyard.",
     "مذياع الجد",
     "وضع الجد بطارية جديدة في مذياعه القديم، فجمعت أول "
     "أغنية بثها كل الجيران في الفناء."},
    {16, "فرشتهٔ کوچه",
     "پرستار محله هر روز به خانه‌ها سر می‌زند و حال همه را "
     "می‌پرسد؛ بچه‌ها اسمش را گذاشته‌اند فرشتهٔ کوچه.",
     "The Angel of the Lane",
     "The neighbourhood nurse calls at every house each day to ask how everyone is; the children call her "
     "the angel of the lane.",
     "ملاك الحارة",
     "تزور ممرضة الحي كل البيوت يوميا لتطمئن على الجميع، "
     "والأطفال يسمونها ملاك الحارة."},
    {17, "سبد گلابی",
     "درخت گلابی همسایه آن‌قدر بار داد که زن همسایه "
     "جلوی در هر خانه یک سبد گلابی گذاشت.",
     "A Basket of Pears",
     "The neighbour's pear tree gave so much fruit that she left a basket of pears at every door.",
     "سلة الكمثرى", "أثمرت شجرة الكمثرى عند جارتنا كثيرا، حتى إن الجارة وضعت سلة من الكمثرى أمام كل باب."},
    {18, "قنادی محله",
     "قنادی محله دوباره باز شد و قناد به هر بچه‌ای که از جلوی "
     "ویترینش رد شد، یک شکلات کوچک داد.",
     "The Sweet Shop",
     "The neighbourhood sweet shop opened again, and the confectioner gave a small chocolate to every "
     "child who passed his window.",
     "محل الحلويات",
     "عاد محل الحلويات في الحي إلى العمل، وأعطى الحلواني كل "
     "طفل مر أمام واجهته قطعة شوكولاتة صغيرة."},
    {19, "درخت آرزوها",
     "هر کدام از بچه‌ها آرزویش را روی کاغذی نوشت و به شاخهٔ "
     "درخت میدان بست؛ بیشترشان خانه‌ای با پنجرهٔ بزرگ "
     "خواسته بودند.",
     "The Wishing Tree",
     "Each child wrote a wish on a slip of paper and tied it to the tree in the square; most of them "
     "wished for a house with a big window.",
     "شجرة الأمنيات",
     "كتب كل طفل أمنيته على ورقة وربطها بغصن شجرة الساحة، "
     "وتمنى أكثرهم بيتا بنافذة كبيرة."},
    {20, "کبوترهای بام",
     "پسر همسایه روی بام خانهٔ تازه‌اش برای کبوترها آب "
     "و دانه گذاشت و حالا هر صبح دسته‌ای کبوتر مهمانش "
     "می‌شود.",
     "Pigeons on the Roof",
     "The boy next door put out water and seed for the pigeons on his new roof, and now a flock comes to "
     "visit him every morning.",
     "حمائم السطح", "وضع ابن الجيران ماء وحبوبا على سطح بيته الجديد، والآن يزوره سرب من الحمام كل صباح."},
    {21, "شب پرستاره",
     "شب‌ها بچه‌ها روی بام دراز می‌کشند و ستاره‌ها را "
     "می‌شمارند؛ پدربزرگ اسم تک‌تکشان را می‌داند.",
     "A Sky Full of Stars",
     "At night the children lie on the roof and count the stars; Grandfather knows the name of every one.",
     "سماء مليئة بالنجوم",
     "في الليل يستلقي الأطفال على السطح ويعدون النجوم، "
     "والجد يعرف اسم كل نجمة منها."},
    {22, "دیگ همسایه‌ها",
     "همسایه‌ها در یک دیگ بزرگ برنج پختند و همه دور سفره‌ای "
     "دراز در کوچه نشستند، مثل روزهای قدیم.",
     "One Big Pot",
     "The neighbours cooked rice in one big pot and "
     "sat down together along a long cloth in the "
     "lane, as they did in the old days.",
     "قدر الجيران",
     "طبخ الجيران الأرز في قدر كبيرة، وجلس الجميع حول سفرة "
     "طويلة في الحارة، كما في الأيام الخوالي."},
    {23, "پل جزیره",
     "نجارها یک پل چوبی تا جزیرهٔ کوچک وسط برکهٔ پارک "
     "ساختند و بچه‌ها اولین کسانی بودند که از رویش رد شدند.",
     "The Island Bridge",
     "The carpenters built a wooden bridge to the little island in the park pond, and the children were "
     "the first to cross it.",
     "جسر الجزيرة",
     "بنى النجارون جسرا خشبيا إلى الجزيرة الصغيرة وسط بركة "
     "الحديقة، وكان الأطفال أول من عبره."},
    {24, "زنگ مدرسه",
     "مدرسه بالاخره سقف و پنجره دارد؛ صبح روز اول که زنگ "
     "خورد، بچه‌ها با کیف‌های نو دوان‌دوان وارد حیاط شدند.",
     "The School Bell",
     "The school has a roof and windows at last; when the bell rang on the first morning, the children "
     "ran in with new schoolbags.",
     "جرس المدرسة",
     "صار للمدرسة أخيرا سقف ونوافذ، وحين رن الجرس في الصباح "
     "الأول ركض الأطفال إلى الداخل بحقائبهم الجديدة."},
    {25, "خانه‌تکانی",
     "بهار که آمد، اهل کوچه خانه‌تکانی کردند؛ پنجره‌ها "
     "را باز کردند و فرش‌ها را زیر آفتاب روی نرده‌ها "
     "پهن کردند.",
     "Spring Cleaning",
     "When spring came, the families of the lane "
     "cleaned house; they threw the windows open and "
     "hung their rugs in the sun over the railings.",
     "استقبال الربيع",
     "حين جاء الربيع نظف أهل الحارة بيوتهم، ففتحوا النوافذ ونشروا السجاجيد في الشمس على الدرابزين."},
    {26, "کندوهای تازه",
     "زنبوردار محله کندوهایش را به باغ برگرداند و زنبورها از "
     "اولین گل‌های بهاری عسل ساختند.",
     "New Hives",
     "The neighbourhood beekeeper brought his hives back to the orchard, and the bees made honey from the "
     "first spring flowers.",
     "خلايا جديدة", "أعاد نحال الحي خلاياه إلى البستان، فصنع النحل عسله من أولى أزهار الربيع."},
    {27, "همسایهٔ دم‌پشمالو",
     "سنجابی در چنار پارک لانه کرده است و هر صبح، با "
     "احتیاط، از دست پیرمردی که روی نیمکت می‌نشیند "
     "فندق می‌گیرد.",
     "A Bushy-Tailed Neighbour",
     "A squirrel has made its home in the plane tree in the park, and every morning it carefully takes "
     "hazelnuts from the old man on the bench.",
     "جار ذو ذيل كثيف",
     "اتخذ سنجاب من شجرة الدلب في الحديقة بيتا، وكل صباح "
     "يأخذ بحذر حبات البندق من يد العجوز الجالس على المقعد."},
    {28, "بازار باز شد",
     "طاق‌های آجری بازار را دوباره ساختند و صدای چانه‌زدن و "
     "خندهٔ فروشنده‌ها باز زیر سقفش پیچید.",
     "The Bazaar Opens",
     "The brick arches of the bazaar were rebuilt, and the sound of haggling and laughter echoed under "
     "its roof once more.",
     "السوق يفتح أبوابه",
     "أعيد بناء الأقواس الآجرية في السوق، فعاد صدى المساومة "
     "وضحكات الباعة يتردد تحت سقفه."},
    {29, "چای عصرانه",
     "پیرزن همسایه سماور برنجی‌اش را روشن کرد و هر کس از "
     "کوچه رد می‌شد، یک استکان چای تازه‌دم مهمانش بود.",
     "Afternoon Tea",
     "The old lady next door lit her brass samovar, and everyone who walked down the lane was treated to "
     "a glass of fresh tea.",
     "شاي العصر",
     "أشعلت الجارة العجوز سماورها النحاسي، فصار كل من يمر في الحارة يشرب من يديها كوبا من الشاي الطازج."},
    {30, "گردنبند مرجان",
     "کبوترها لب پنجره بغبغو می‌کردند که جواهرساز پیر "
     "مغازه‌اش را باز کرد و گردنبند مرجان عروس کوچه را تعمیر "
     "کرد.",
     "The Coral Necklace",
     "Pigeons cooed on the sill as the old jeweller reopened his shop and mended a coral necklace for the "
     "lane's bride-to-be.",
     "عقد المرجان",
     "هدل الحمام على حافة النافذة بينما فتح الصائغ العجوز "
     "دكانه وأصلح عقد المرجان لعروس الحارة."},
    {31, "پرده‌های نو",
     "خیاط محله از یک طاقه پارچهٔ گلدار برای همهٔ "
     "پنجره‌های کوچه پرده دوخت.",
     "New Curtains",
     "From one bolt of flowered cloth, the neighbourhood tailor sewed curtains for every window in the "
     "lane.",
     "ستائر جديدة",
     "من لفة واحدة من القماش المزهر، خاط خياط الحي ستائر لكل "
     "نوافذ الحارة."},
    {32, "نامه‌رسان",
     "نامه‌رسان دوباره با دوچرخه‌اش به محله آمد و اولین "
     "نامه را به مادری داد که دخترش در شهری دور درس می‌خواند.",
     "The Postman",
     "The postman rode his bicycle into the neighbourhood again and handed the first letter to a mother "
     "whose daughter studies in a faraway city.",
     "ساعي البريد",
     "عاد ساعي البريد إلى الحي على دراجته، وسلم أول رسالة "
     "لأم تدرس ابنتها في مدينة بعيدة."},
    {33, "مهمان شبانه",
     "شب‌ها روباهی کنجکاو از تپه پایین می‌آید و دور "
     "سطل‌های کوچه پرسه می‌زند؛ بچه‌ها اسمش را دم‌طلا "
     "گذاشته‌اند.",
     "The Night Visitor",
     "At night a curious fox comes down from the hill and wanders around the lane's bins; the children "
     "have named him Goldtail.",
     "زائر الليل",
     "في الليل ينزل ثعلب فضولي من التلة ويتجول حول صناديق "
     "الحارة، وقد سماه الأطفال ذا الذيل الذهبي."},
    {34, "درمانگاه محله",
     "درمانگاه کوچک محله باز شد؛ حالا برای درمان یک "
     "سرماخوردگی ساده لازم نیست کسی تا آن سر شهر برود.",
     "The Clinic",
     "The little neighbourhood clinic has opened its "
     "doors; now no one needs to cross the whole city "
     "for the treatment of a simple cold.",
     "عيادة الحي",
     "افتتحت عيادة الحي الصغيرة، ولم يعد أحد مضطرا إلى عبور "
     "المدينة كلها من أجل علاج زكام بسيط."},
    {35, "اتوبوس اول",
     "رانندهٔ پیر پشت فرمان اتوبوس نشست، بوقی زد و اولین "
     "اتوبوس بعد از جنگ از خیابان محله گذشت.",
     "The First Bus",
     "The old driver took the steering wheel, gave a toot of the horn, and the first bus since the war "
     "rolled down the neighbourhood's street.",
     "الحافلة الأولى", "جلس السائق العجوز خلف المقود وأطلق المنبه، فمرت في شارع الحي أول حافلة بعد الحرب."},
    {36, "آهنگ صبح",
     "نوازندهٔ پیر شیپور کهنه‌اش را از صندوق بیرون آورد و "
     "صبح جمعه، کوچه با آهنگ شاد او بیدار شد.",
     "Morning Tune",
     "The old musician took his trumpet out of its trunk, and on Friday morning the lane woke up to his "
     "cheerful tune.",
     "لحن الصباح",
     "أخرج العازف العجوز بوقه القديم من الصندوق، فاستيقظت "
     "الحارة صباح الجمعة على لحنه المرح."},
    {37, "بستنی خنک",
     "برق که به کوچه برگشت، یخچال بقالی دوباره روشن شد و "
     "اولین بستنی تابستان به بچه‌ها رسید.",
     "Cold Ice Cream",
     "When the power came back to the lane, the grocer's fridge hummed to life and the children got the "
     "first ice cream of summer.",
     "مثلجات الصيف",
     "حين عادت الكهرباء إلى الحارة، عادت ثلاجة البقال "
     "إلى العمل، ونال الأطفال أول مثلجات الموسم."},
    {38, "نقاشی روی دیوار",
     "بچه‌ها با پدرها و مادرهایشان روی دیوار "
     "ترک‌خوردهٔ کوچه، باغی بزرگ پر از گل و پرنده "
     "کشیدند.",
     "A Painted Wall",
     "The children and their parents painted a big garden full of flowers and birds on the lane's cracked "
     "wall.",
     "جدار ملون",
     "رسم الأطفال مع آبائهم وأمهاتهم على جدار الحارة المتصدع حديقة كبيرة مليئة بالأزهار والطيور."},
    {39, "مسافر",
     "مسافری با چمدانی کهنه سر کوچه ایستاد؛ پسر بقال بود که "
     "سال‌ها پیش رفته بود و حالا برای ماندن برگشته بود.",
     "The Traveller",
     "A traveller with a worn suitcase stopped at the "
     "end of the lane; it was the grocer's son, who "
     "had left years before and had come back to stay.",
     "المسافر",
     "توقف مسافر بحقيبة قديمة عند رأس الحارة، فإذا هو ابن "
     "البقال الذي رحل منذ سنوات، وقد عاد ليبقى."},
    {40, "بادبادک‌ها",
     "در یک روز پرباد، بچه‌ها بادبادک‌های رنگی‌شان را به "
     "تپه بردند و تا غروب پروازشان را تماشا کردند.",
     "Kites",
     "On a windy day the children carried their bright "
     "kites up the hill and watched them in flight "
     "until sunset.",
     "طائرات ورقية",
     "في يوم كثير الريح حمل الأطفال طائراتهم الورقية "
     "الملونة إلى التلة، وظلوا يراقبون تحليقها حتى الغروب."},
    {41, "شکوفه‌های بادام",
     "درخت بادامی که از میان آوار سبز شده بود، امسال غرق "
     "شکوفه شد و همه برای دیدنش به حیاط آمدند.",
     "Almond Blossom",
     "The almond tree that had sprouted among the rubble was covered in blossom this year, and everyone "
     "came to the courtyard to see it.",
     "زهر اللوز",
     "شجرة اللوز التي نبتت بين الركام امتلأت بالأزهار هذا "
     "العام، فجاء الجميع إلى الفناء ليروها."},
    {42, "شطرنج در پارک",
     "دو پیرمرد دوباره در پارک پای صفحهٔ شطرنج نشستند؛ یکی "
     "سربازش را دو خانه جلو برد و هر دو خندیدند.",
     "Chess in the Park",
     "Two old friends sat down at the chessboard in the park again; one moved his pawn two squares "
     "forward, and they both laughed.",
     "شطرنج في الحديقة",
     "جلس صديقان عجوزان من جديد أمام رقعة الشطرنج في الحديقة. حرك أحدهما بيدقه خانتين إلى الأمام، فضحك "
     "كلاهما."},
    {43, "انگشتر گمشده",
     "دخترک وقتی در باغچه گل می‌کاشت، انگشتر الماس مادربزرگ "
     "را پیدا کرد که سال‌ها پیش گم شده بود.",
     "The Lost Ring",
     "While planting flowers in the garden, the little girl found Grandmother's diamond ring, lost many "
     "years ago.",
     "الخاتم الضائع",
     "بينما كانت الصغيرة تزرع الأزهار في الحديقة، وجدت خاتم "
     "الماس الذي أضاعته جدتها قبل سنوات."},
    {44, "آشتی کنار پرچین",
     "دو همسایه که سال‌ها با هم قهر بودند، کنار پرچین "
     "تازهٔ حیاط‌هایشان آشتی کردند و با هم گل سرخ کاشتند.",
     "Making Up",
     "Two neighbours who had not spoken for years made up by the new fence between their yards and "
     "planted red roses along it together.",
     "الجاران يتصالحان",
     "تصالح جاران لم يتبادلا الكلام منذ سنوات، والتقيا "
     "عند السياج الجديد بين بيتيهما فزرعا الورد الأحمر "
     "على طوله."},
    {45, "گاری سبزی",
     "دهقانی از روستای پایین‌دست با گاری پر از سبزی تازه به "
     "محله آمد و گفت از این به بعد هر هفته می‌آید.",
     "The Vegetable Cart",
     "A farmer from the village downriver came to the neighbourhood with a cart full of fresh greens and "
     "promised to come every week.",
     "عربة الخضار",
     "جاء فلاح من القرية أسفل النهر إلى الحي بعربة مليئة "
     "بالخضار الطازجة، ووعد بأن يأتي كل أسبوع."},
    {46, "شیشهٔ نو",
     "شیشه‌بر محله آخرین پنجرهٔ شکستهٔ کوچه را هم عوض "
     "کرد و نور صبح روی فرش خانه‌ها افتاد.",
     "New Glass",
     "The neighbourhood glazier replaced the last broken window in the lane, and the morning light fell "
     "across the rugs inside.",
     "زجاج جديد",
     "بدل عامل الزجاج في الحي آخر نافذة مكسورة في الحارة، "
     "فسقط ضوء الصباح على سجاد البيوت."},
    {47, "صبحانهٔ گنجشک‌ها",
     "نانوا هر صبح خرده‌نان‌ها را جلوی در می‌ریزد و "
     "گنجشک‌ها آن‌قدر جیک‌جیک می‌کنند که کوچه زود بیدار "
     "می‌شود.",
     "The Sparrows' Breakfast",
     "Every morning the baker scatters breadcrumbs by his door, and the sparrows chirp so loudly that the "
     "lane wakes up early.",
     "فطور العصافير",
     "ينثر الخباز فتات الخبز أمام بابه كل صباح، فتزقزق "
     "عصافير الدوري حتى تستيقظ الحارة باكرا."},
    {48, "شاگرد نجار",
     "نجار پیر بالاخره شاگردی پیدا کرد؛ پسرک اولین صندلی‌اش "
     "را ساخت و پیرمرد رویش نشست و گفت: محکم است.",
     "The Carpenter's Apprentice",
     "The old carpenter found an apprentice at last; the boy built his first chair, and the old man sat "
     "on it and declared it sturdy.",
     "تلميذ النجار",
     "وجد النجار العجوز أخيرا تلميذا، فصنع الفتى كرسيه "
     "الأول، وجلس عليه العجوز وقال: إنه متين."},
    {49, "ترازوی عطار",
     "عطار سر گذر ترازوی برنجی‌اش را برق انداخت و "
     "اولین مشتری کمی زعفران و دارچین برای شیرینی عید "
     "خرید.",
     "The Spice Scales",
     "The spice seller polished his brass scales, and his first customer bought a handful of saffron and "
     "cinnamon for holiday sweets.",
     "ميزان العطار",
     "لمع العطار ميزانه النحاسي، واشترى أول زبون حفنة من "
     "الزعفران والقرفة لحلوى العيد."},
    {50, "درخت گردو",
     "زیر درخت گردوی کهنه، بچه‌ها گردوها را با سنگ می‌شکنند "
     "و مادربزرگ برایشان قصه می‌گوید.",
     "The Walnut Tree",
     "Under the old walnut tree, the children crack walnuts with stones while Grandmother tells them "
     "stories.",
     "شجرة الجوز",
     "تحت شجرة الجوز العتيقة يكسر الأطفال حبات الجوز "
     "بالحجارة، بينما تحكي لهم الجدة الحكايات."},
    {51, "ماشین پدربزرگ",
     "مکانیک محله ماشین زنگ‌زدهٔ پدربزرگ را دوباره راه "
     "انداخت و همهٔ بچه‌های کوچه یک دور سوارش شدند.",
     "Grandfather's Car",
     "The neighbourhood mechanic got Grandfather's rusty old car running again, and every child in the "
     "lane had a ride around the block.",
     "سيارة الجد",
     "أعاد ميكانيكي الحي تشغيل سيارة الجد الصدئة، فركبها كل "
     "أطفال الحارة في جولة قصيرة."},
    {52, "شمع اول",
     "در جشن یک‌سالگی اولین نوزاد محله بعد از جنگ، پدربزرگ "
     "کبریت زد و شمع کیک را روشن کرد.",
     "The First Candle",
     "At the first birthday of the first baby born in the neighbourhood after the war, Grandfather struck "
     "a match and lit the candle on the cake.",
     "الشمعة الأولى",
     "في عيد الميلاد الأول لأول طفل ولد في الحي بعد الحرب، "
     "أشعل الجد عود ثقاب وأوقد شمعة الكعكة."},
    {53, "خربزه‌های شیرین",
     "خربزه‌ها دوباره به بازار برگشتند؛ میوه‌فروش به هر "
     "رهگذری یک قاچ شیرین تعارف می‌کند.",
     "Sweet Melons",
     "Melons are back at the market; the fruit seller offers a sweet slice to everyone who passes by.",
     "شمام حلو",
     "عاد الشمام إلى السوق، وصار بائع الفاكهة يقدم شريحة "
     "حلوة لكل من يمر."},
    {54, "دوچرخهٔ کهنه راه افتاد",
     "پسرک زنجیر دوچرخهٔ کهنه‌اش را روغن زد و سفت کرد و "
     "برای اولین بار تا ته کوچه بی‌وقفه رکاب زد.",
     "Back on the Bike",
     "The boy oiled and tightened the chain of his old bicycle and, for the first time, pedalled all the "
     "way down the lane without stopping.",
     "على الدراجة من جديد",
     "زيت الفتى سلسلة دراجته القديمة وشدها، ثم قادها لأول "
     "مرة حتى آخر الحارة دون توقف."},
    {55, "شب افتتاح",
     "سینمای قدیمی محله دوباره پرده‌اش را روشن کرد و "
     "شب اول، همهٔ صندلی‌ها پر بود و صدای خنده در سالن "
     "پیچید.",
     "Opening Night",
     "The old neighbourhood cinema lit up its screen again, and on the first night every seat was full of "
     "laughter.",
     "ليلة الافتتاح",
     "أضاءت سينما الحي القديمة شاشتها من جديد، وفي "
     "الليلة الأولى امتلأت المقاعد كلها وعلا الضحك في "
     "القاعة."},
    {56, "شب مهتابی",
     "در شب مهتاب، همسایه‌ها روی پشت‌بام‌ها نشستند و برای "
     "اولین بار بعد از مدت‌ها تا دیروقت قصه گفتند.",
     "A Moonlit Night",
     "On a night of bright moonlight, the neighbours sat on their rooftops and, for the first time in "
     "ages, told stories until late.",
     "ليلة مقمرة",
     "في ليلة يغمرها ضوء القمر جلس الجيران على السطوح، ولأول "
     "مرة منذ زمن طويل تسامروا حتى وقت متأخر."},
    {57, "صبح آفتابی",
     "آفتاب از پشت کوه درآمد و بر بام‌های نو و "
     "باغچه‌های سبز کوچه تابید؛ پیرزن گفت: «هیچ صبحی "
     "این‌قدر زیبا نبوده است».",
     "A Sunny Morning",
     "The sun rose over the mountain and shone on the new roofs and green gardens of the lane; the old "
     "woman said no morning had ever been so lovely.",
     "صباح مشمس",
     "أشرقت الشمس من خلف الجبل على السطوح الجديدة وحدائق الحارة الخضراء، فقالت العجوز: «ما رأيت صباحا أجمل "
     "من هذا»."},
    {58, "آواز قناری",
     "قناری زرد خانهٔ سر کوچه دوباره آواز می‌خواند و "
     "رهگذرها زیر پنجره می‌ایستند تا گوش بدهند.",
     "The Canary Sings",
     "The yellow canary in the corner house sings again, and passers-by stop under the window to listen.",
     "غناء الكناري",
     "عاد الكناري الأصفر في البيت عند رأس الحارة يغرد، فيقف "
     "المارة تحت النافذة ليستمعوا."},
    {59, "نقشهٔ آینده",
     "بچه‌ها روی کاغذی بزرگ آیندهٔ محله را کشیدند: پارکی "
     "بزرگ‌تر، کتابخانه‌ای تازه و درخت‌هایی در هر کوچه.",
     "Drawing the Future",
     "On a big sheet of paper, the children drew the neighbourhood's future: a bigger park, a new library "
     "and trees in every lane.",
     "رسم المستقبل",
     "رسم الأطفال على ورقة كبيرة مستقبل الحي: حديقة أكبر، "
     "ومكتبة جديدة، وأشجار في كل حارة."},
    {60, "اسکلهٔ تازه",
     "غروب، همهٔ همسایه‌ها روی اسکلهٔ تازه جمع شدند و "
     "برگشتن قایق‌ها را تماشا کردند؛ محله دوباره زنده "
     "شده بود.",
     "The New Pier",
     "At sunset everyone gathered on the new pier to watch the boats come home; the neighbourhood was "
     "truly alive again.",
     "المرسى الجديد",
     "عند الغروب اجتمع أهل الحي كلهم على المرسى الجديد "
     "ليشاهدوا عودة القوارب؛ لقد عاد الحي إلى الحياة."},
};

// Ties the table to the count that the header publishes, so neither can change alone without
// stopping the build. With levels 0 to 60 both are 61. This check cannot see which levels the rows
// hold: listing 19 twice and leaving out 20 would still make 61 rows, which is why the order is
// tested separately.
static_assert(std::size(kRows) == WordStories::kLevels, "one story for every level");

// Runs inside the compiler for the static_assert after it, so it costs nothing when the game
// starts. It demands that each row's level equal its index, which rules out gaps, duplicates,
// swapped rows and a first level other than 0 in a single test.
constexpr bool RowsInLevelOrder() {
    // The index is turned into an int, rather than the level into an unsigned number, so that both
    // sides compare as plain signed values and a negative level is simply unequal. With 19 listed
    // twice, index 19 matches, then index 20 meets level 19 and the function returns false.
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (kRows[i].level != static_cast<int>(i)) return false;
    // Reached only after each index from 0 to the last row has met its own level.
    return true;
}
// Column and its callers depend on this: they walk the rows in table order and keep no level
// number, so a row out of place would show another level's story without any error at run time.
// Here it breaks the build instead.
static_assert(RowsInLevelOrder(), "story rows are listed level by level");

// The parameter is a pointer to a member: it names which const char* field to read, not a
// particular row. One loop can so build any of the six lists. Column(&StoryRow::enTitle), for
// example, gives "An Open Cage" at index 0, "The Coin Jar" at index 1 and "The New Pier" at index
// 60. The result is a new list that the caller owns; Titles and Texts store it in their static
// arrays, so the copying is done once for each column.
std::vector<std::string> Column(const char* StoryRow::*field) {
    std::vector<std::string> column;
    // The final size is known, one string a row, so the room is taken in one step and the strings
    // already added are not moved while the list grows.
    column.reserve(std::size(kRows));
    // Binds each row's field in turn and copies its characters into a std::string, up to the
    // closing zero. The pointer must not be null, since building a std::string from a null pointer
    // is undefined behaviour; every row therefore has to fill all six texts, with "" if one should
    // be blank. A string's size() counts bytes, and Persian and Arabic letters take two bytes each
    // in UTF-8, so a text must not be cut or measured by size() as if it counted letters.
    for (const StoryRow& row : kRows) column.emplace_back(row.*field);
    return column;
}

// Returns a reference into `lists`, not a copy, so the array passed in must outlive every use of
// the result. Both callers pass a function-level static for that reason; a temporary array would
// leave the caller with a dangling reference. The language number is also the array index, so
// callers must order their lists Persian, English, Arabic, to match 0, 1 and 2.
const std::vector<std::string>& Pick(const std::array<std::vector<std::string>, 3>& lists, int lang) {
    // Static because it is returned by reference and has to exist after the call ends. Titles and
    // Texts share this one empty list for unknown languages, and it is const, so no caller can add
    // to it through the reference.
    static const std::vector<std::string> none;
    // The number is checked by name before it is used as an index. Converted directly, a lang of
    // -1 would become a huge unsigned value and 3 would point one past the last list.
    switch (lang) {
        case kLangPersian:
        case kLangEnglish:
        case kLangArabic:
            // Only 0, 1 and 2 arrive here, so the cast keeps the value and the index stays inside
            // the three lists. A fourth language would need its own case above, a larger array in
            // Pick and in both callers, and two more fields in StoryRow.
            return lists[static_cast<std::size_t>(lang)];
        default:
            // An unknown number gives an empty list, as WordTable does, and not the Persian one
            // that word::Language falls back to. A caller must check the size before indexing,
            // because even index 0 is out of range here.
            return none;
    }
}

}  // namespace

namespace WordStories {

// Gives the titles of one language, with the level as the index: Titles(1)[2] is "Class Under the
// Sky". The reference stays valid until the program's statics are destroyed, and asking for
// another language later does not disturb it, because all three lists live side by side and are
// never rebuilt.
const std::vector<std::string>& Titles(int lang) {
    // Built on the first call and kept, so later calls cost only the choice in Pick. That first
    // call fills all three languages, 183 strings, whichever number was asked for, even an unknown
    // one. C++ runs the initialisation of a local static once, even if several threads arrive
    // together, and the others wait until it is finished. The order of the three columns must
    // follow the language numbers 0, 1 and 2: with two of them swapped the code would still
    // compile and show the wrong language.
    static const std::array<std::vector<std::string>, 3> lists = {
        Column(&StoryRow::faTitle), Column(&StoryRow::enTitle), Column(&StoryRow::arTitle)};
    // The array is const and static, so what goes back is a view of shared data: a caller that
    // wants to change a title must copy it first.
    return Pick(lists, lang);
}

// The story that goes with a title sits at the same index in the list of the same language:
// Titles(1)[4] is "First Rain" and Texts(1)[4] begins "The first autumn rain". Both lists have 61
// entries for a known language and none for an unknown one, so one bounds check on the level
// serves for both.
const std::vector<std::string>& Texts(int lang) {
    // A static of its own, apart from the one in Titles, so the longer texts are copied only once
    // a story is first asked for. The columns here must be the Text fields in the same language
    // order as the titles; a Title field slipped in by mistake has the same type and would pass
    // unnoticed by the compiler.
    static const std::array<std::vector<std::string>, 3> lists = {
        Column(&StoryRow::faText), Column(&StoryRow::enText), Column(&StoryRow::arText)};
    return Pick(lists, lang);
}

}  // namespace WordStories

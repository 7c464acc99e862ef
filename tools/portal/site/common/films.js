// The demo portal's films. Every film plays the demo clip: the film list of the template
// service names the same media for every number, and the page's player plays its own
// rendition of it (see zt_movieplay.asp).
var ZT_FILMS = [
    { num: "1001", title: "진타로 데모 영화", genre: "데모", minutes: 1, sample: false },
    { num: "1002", title: "서울의 봄밤", genre: "드라마", minutes: 1, sample: true },
    { num: "1003", title: "바다로 가는 길", genre: "다큐멘터리", minutes: 1, sample: false },
    { num: "2001", title: "생활 영어 1강", genre: "강의", minutes: 1, sample: false }
];

// The film of content number `num`, or null.
function ztFilm(num) {
    for (var i = 0; i < ZT_FILMS.length; i++) {
        if (ZT_FILMS[i].num === String(num)) {
            return ZT_FILMS[i];
        }
    }
    return null;
}

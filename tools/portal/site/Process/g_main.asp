<!DOCTYPE html>
<html lang="ko">
<head>
<meta charset="utf-8">
<title>진타로(ZINTARO) 메인</title>
<link rel="stylesheet" href="/common/portal.css">
<script src="/common/films.js"></script>
<script>
// The player polls these functions by name (the page never calls the player).
//
// One page, two modes: the main menu (page kind 0) and the film menu (kind 1), chosen by the
// query: "ztmode=1" (the answer of the logo page's GetMainCallPage) or "page=1" (a portal-page
// start from outside). A film is picked by loading this page again with "pick=<number>" (and
// "sample=1" for its preview); the player asks GetPlayFile once, 50 ms after every load of the
// film menu.

var query = new URLSearchParams(location.search);
var filmMenu = query.get("ztmode") === "1" || query.get("page") === "1";
var pickedFilm = filmMenu ? (query.get("pick") || "") : "";
var pickedSample = filmMenu && query.get("sample") === "1" ? 1 : 0;

// Page kind: 0 = main page, 1 = film menu.
function GetWebPage0() { return filmMenu ? 1 : 0; }

function GetTipText() {
    return filmMenu ? "보고 싶은 영화를 누르면 왼쪽 화면에서 재생됩니다."
                    : "메뉴에서 보고 싶은 영상을 골라 보세요.";
}

// The content number of the film the user picked, "" when none (or once it was reset).
function GetPlayFile() { return pickedFilm; }
function ResetPlayFile() { pickedFilm = ""; }
// 1 when the pick is the film's preview.
function GetSampleCheck() { return pickedSample; }

// 1 while the user types into a field of this page, so that the player leaves the keys alone.
function GetEditMode() {
    var tag = document.activeElement ? document.activeElement.tagName : "";
    return (tag === "INPUT" || tag === "TEXTAREA") ? 1 : 0;
}

// The logged-in user, "" until someone logs in with the form below. Any id and password are
// accepted; the log-in lasts as long as the panel (session storage), across its page loads.
function GetUserid() { return sessionStorage.getItem("zt-userid") || ""; }

function logIn() {
    var id = document.getElementById("userid").value.trim();
    if (id) {
        sessionStorage.setItem("zt-userid", id);
    }
    showUser();
}

function logOut() {
    sessionStorage.removeItem("zt-userid");
    showUser();
}

function showUser() {
    var id = GetUserid();
    document.getElementById("login-form").hidden = id !== "";
    document.getElementById("logged-in").hidden = id === "";
    document.getElementById("who").textContent = id;
}

// This page's address with `changes` applied to its query (the player's font and language
// settings stay in it).
function pageWith(changes) {
    var next = new URLSearchParams(location.search);
    ["ztmode", "page", "subpage", "ifmpage", "pick", "sample"].forEach(function(key) {
        next.delete(key);
    });
    Object.keys(changes).forEach(function(key) { next.set(key, changes[key]); });
    return location.pathname + "?" + next.toString();
}

function filmLink(film, sample) {
    var link = document.createElement("a");
    var changes = { ztmode: "1", pick: film.num };
    if (sample) {
        changes.sample = "1";
    }
    link.href = pageWith(changes);
    link.textContent = sample ? "미리보기" : film.title;
    link.className = sample ? "note" : "film-link";
    if (film.num === pickedFilm && (sample ? 1 : 0) === pickedSample) {
        link.className += " picked";
    }
    return link;
}

function showFilmMenu() {
    document.getElementById("title").textContent = "영화";
    var list = document.getElementById("menu");
    list.textContent = "";
    ZT_FILMS.forEach(function(film) {
        var item = document.createElement("li");
        item.appendChild(filmLink(film, false));
        if (film.sample) {
            item.appendChild(filmLink(film, true));
        }
        var genre = document.createElement("span");
        genre.className = "note";
        genre.textContent = film.genre;
        item.appendChild(genre);
        list.appendChild(item);
    });
    var back = document.createElement("li");
    var link = document.createElement("a");
    link.href = pageWith({ page: "0", subpage: "0" });
    link.textContent = "← 메인 메뉴";
    back.appendChild(link);
    list.appendChild(back);
}

function showMainMenu() {
    var film = document.getElementById("film-menu");
    film.href = pageWith({ ztmode: "1" });
    // The other kinds have mode pages of their own; they keep the player's query.
    var query = pageWith({}).split("?")[1];
    document.querySelectorAll(".mode-link").forEach(function(link) {
        link.href = link.getAttribute("data-page") + "?" + query;
    });
}

// The query the player sent (title font set, caption language), shown for checking.
function showQuery() {
    var text = "글꼴 " + (query.get("tfont") || "-") + " · 색 " + (query.get("cfont") || "-") +
               " · 크기 " + (query.get("sfont") || "-") + " · " + (query.get("lang") || "-");
    document.getElementById("query").textContent = text;
}

function start() {
    if (filmMenu) {
        showFilmMenu();
    } else {
        showMainMenu();
    }
    showQuery();
    showUser();
}
</script>
<script>
// The main page may open on a mode of its own ("ztmode" asked for by the logo page, "page" from
// a portal-page start): that mode page's script then takes this page over.
(function() {
    var modes = { "2": "tv", "3": "game", "4": "channel", "5": "shopping", "7": "gallery" };
    var mode = modes[query.get("ztmode") || query.get("page") || ""];
    if (mode) {
        document.write('<script src="/common/catalogue.js"><\/script>' +
                       '<script src="/common/mode_page.js"><\/script>' +
                       '<script src="/common/mode_' + mode + '.js"><\/script>');
    }
})();
</script>
</head>
<body onload="start()">
<div class="panel">
  <div class="box">
    <h2 id="title">진타로 메뉴</h2>
    <ul class="menu" id="menu">
      <li><a id="film-menu" href="?ztmode=1">영화</a></li>
      <li><a class="mode-link" data-page="g_tvmode.asp" href="g_tvmode.asp">TV 방송</a></li>
      <li class="off">강의 <span class="note">준비 중</span></li>
      <li><a class="mode-link" data-page="g_gamemode.asp" href="g_gamemode.asp">게임</a></li>
      <li><a class="mode-link" data-page="g_channelmode.asp" href="g_channelmode.asp">진타로 채널</a></li>
      <li><a class="mode-link" data-page="g_shoppingmode.asp" href="g_shoppingmode.asp">쇼핑</a></li>
      <li><a class="mode-link" data-page="g_gallerymode.asp" href="g_gallerymode.asp">갤러리</a></li>
    </ul>
  </div>
  <div class="box">
    <h2>로그인</h2>
    <div id="login-form">
      <label>아이디<input type="text" id="userid" autocomplete="off"></label>
      <label>비밀번호<input type="password" id="password"></label>
      <button type="button" id="login" onclick="logIn()">로그인</button>
      <p class="small">데모 포털은 어떤 아이디와 비밀번호든 받습니다.</p>
    </div>
    <div id="logged-in" hidden>
      <p><b id="who"></b> 님, 반갑습니다.</p>
      <button type="button" onclick="logOut()">로그아웃</button>
    </div>
  </div>
  <p class="small" id="query"></p>
</div>
</body>
</html>

</web-app>
